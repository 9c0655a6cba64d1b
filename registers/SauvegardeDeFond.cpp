// SPDX-License-Identifier: GPL-3.0-or-later
#include "SauvegardeDeFond.h"

#include <QMetaObject>

namespace tabulo {

SauvegardeDeFond::SauvegardeDeFond(SauvegardePartie &sauvegarde)
    : m_sauvegarde(sauvegarde)
{
}

SauvegardeDeFond::~SauvegardeDeFond()
{
    {
        const std::lock_guard garde(m_garde);
        m_fin = true;
    }
    m_signal.notify_all();
    if (m_fil.joinable())
        m_fil.join();
}

std::optional<QString> SauvegardeDeFond::enregistrer(const Changements &changements,
                                                     std::chrono::milliseconds attente,
                                                     std::function<void(const QString &)> plusTard)
{
    auto travail = std::make_shared<Travail>();
    travail->changements = changements;
    travail->plusTard = std::move(plusTard);
    std::unique_lock verrou(m_garde);
    // Started with the first game: a window that never ends one has no
    // thread to spare.
    if (!m_fil.joinable())
        m_fil = std::thread([this] { travailler(); });
    m_file.push_back(travail);
    m_signal.notify_all();
    // Decided under the one lock the storing thread also takes when done:
    // the answer goes either back from here or through plusTard, never both.
    if (m_signal.wait_for(verrou, attente, [&] { return travail->fait; }))
        return travail->perdu;
    travail->differe = true;
    return std::nullopt;
}

void SauvegardeDeFond::travailler()
{
    std::unique_lock verrou(m_garde);
    for (;;) {
        m_signal.wait(verrou, [this] { return m_fin || !m_file.empty(); });
        if (m_file.empty())
            return; // m_fin, with nothing left to store
        const std::shared_ptr<Travail> travail = m_file.front();
        m_file.pop_front();
        verrou.unlock();
        const QString perdu = m_sauvegarde.enregistrer(travail->changements);
        verrou.lock();
        travail->fait = true;
        travail->perdu = perdu;
        if (travail->differe && travail->plusTard) {
            // Dropped with the context should the window be gone by then.
            QMetaObject::invokeMethod(
                &m_contexte, [plusTard = travail->plusTard, perdu] { plusTard(perdu); }, Qt::QueuedConnection);
        }
        m_signal.notify_all();
    }
}

} // namespace tabulo
