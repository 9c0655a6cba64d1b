// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stores finished games on a thread of their own. The class folder may be on
// the school's server, and a call on a share whose server does not answer
// blocks its thread for as long as the server stays silent: on the window's
// thread, the window would stop answering that long. Games are stored one
// after the other, in the order they ended, each through the program's own
// writer and its locks.

#include "SauvegardePartie.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace tabulo {

class SauvegardeDeFond
{
public:
    explicit SauvegardeDeFond(SauvegardePartie &sauvegarde);
    // Waits for every game handed over: a game that ended is stored, or
    // given up by the writer, before the program goes.
    ~SauvegardeDeFond();
    SauvegardeDeFond(const SauvegardeDeFond &) = delete;
    SauvegardeDeFond &operator=(const SauvegardeDeFond &) = delete;

    // Hands a finished game over, and waits for it at most attente: what
    // SauvegardePartie::enregistrer() said (empty: all stored) when it was
    // done by then. Otherwise nothing, and plusTard gets it once done,
    // called on the thread that made this object, from its event loop.
    std::optional<QString> enregistrer(const Changements &changements, std::chrono::milliseconds attente,
                                       std::function<void(const QString &perdu)> plusTard);

private:
    struct Travail
    {
        Changements changements;
        std::function<void(const QString &)> plusTard;
        bool fait = false;
        bool differe = false; // the caller stopped waiting: told through plusTard
        QString perdu;
    };

    void travailler();

    SauvegardePartie &m_sauvegarde;
    // Where the late answers are delivered: the maker's thread.
    QObject m_contexte;
    std::mutex m_garde;
    std::condition_variable m_signal;
    std::deque<std::shared_ptr<Travail>> m_file;
    bool m_fin = false;
    std::thread m_fil;
};

} // namespace tabulo
