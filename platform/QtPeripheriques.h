// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real devices behind the seams of Peripheriques.h: Qt message boxes,
// sound through Qt Multimedia, and Qt's own French translation. Kept out of
// tabulo_platform so that windows and their tests use the seams alone.

#include "Peripheriques.h"

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QCoreApplication;
class QIcon;

namespace tabulo {

// Loads Qt's own French strings (qtbase), so that stock buttons read "OK" and
// "Annuler". Returns false, and changes nothing, when the file is missing.
bool installerTraductionQt(QCoreApplication &application);

// The application's window icon, from the resources of tabulo_assets, in the
// small sizes a window shows.
QIcon iconeApplication();

// The application's style: the platform's own, but for the icons it would
// read at start (the menu bar's overflow arrow), read as PNG files said to be
// PNG. Qt otherwise asks every image plugin whether it knows such a file, and
// loads them all, a tenth of the launch.
void installerStyle();

class QtBoitesMessage : public BoitesMessage
{
public:
    ReponseMessage afficher(QWidget *parent, StyleMessage style, const QString &invite,
                            const QString &titre) override;
    void fermerOuvertes() override;

private:
    QList<QPointer<QMessageBox>> m_ouvertes; // innermost last
};

// The clips are played by the tabulo_sons library, loaded on the first clip,
// and each clip gets its sound effect on first use: starting the program
// costs no multimedia start-up. Without a sound device, or without that
// library, nothing is heard and nothing is reported: the game goes on.
class QtSons : public QObject, public Sons
{
public:
    explicit QtSons(QObject *parent = nullptr) : QObject(parent) {}

    void jouer(Clip clip) override;
    void bip() override;

private:
    Sons *m_lecteur = nullptr; // a child of this object
    bool m_charge = false;
};

// Speech through Qt TextToSpeech, speech-dispatcher and its French voice, in
// the tabulo_voix library loaded when the voice is first readied: neither Qt
// TextToSpeech nor the speech server costs the launch anything. The engine
// runs on a thread of its own, so that starting the speech server (a second
// or more the first time) never freezes the game.
class QtVoix : public QObject, public Voix
{
public:
    explicit QtVoix(QObject *parent = nullptr) : QObject(parent) {}

    void preparer(std::function<void(bool)> prete) override;
    void dire(const QString &texte) override;
    void apresParole(std::function<void()> ensuite) override;
    void setPerdue(std::function<void()> perdue) override;

private:
    Voix *m_voix = nullptr; // a child of this object
    bool m_charge = false;
    std::function<void()> m_perdue;
};

} // namespace tabulo
