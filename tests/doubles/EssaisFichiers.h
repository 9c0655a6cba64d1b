// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The data files as the tests see them: a working folder of their own, the
// bytes of a file as they are on disk, and the default-student file.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace tabulo::essais {

// A fresh working folder, current while the object lives, optionally filled
// with the files of a fixture folder.
class DossierDeTravail
{
public:
    explicit DossierDeTravail(const QString &fixture = QString());
    ~DossierDeTravail();
    DossierDeTravail(const DossierDeTravail &) = delete;
    DossierDeTravail &operator=(const DossierDeTravail &) = delete;

    QString chemin() const { return m_dossier.path(); }
    // Every file of the folder and its bytes.
    QMap<QString, QByteArray> contenu() const;

private:
    QString m_ancien;
    QTemporaryDir m_dossier;
};

// A missing file reads as "<absent>", which a failed comparison shows as such.
QByteArray octetsDe(const QString &nomFichier);
// False when the file could not be written whole: check it with QVERIFY.
[[nodiscard]] bool ecrireOctets(const QString &nomFichier, const QByteArray &octets);
// The bytes of a data file: Latin-1 lines (Windows-1252 agrees on them), each
// ended by CR LF.
QByteArray lignesCRLF(const QStringList &lignes);

// "DEFAUT.txt" naming a default student, chosen when the main window opens.
[[nodiscard]] bool ecrireEleveDefaut(const QString &classe = QStringLiteral("CM1"),
                                     const QString &eleve = QStringLiteral("Zoé"));

// Lines as a modern editor saves them, its byte-order mark first.
QByteArray enUnicode(const QStringList &lignes, QStringConverter::Encoding codage);

// A disk that holds no more than the given bytes per file: the largest file
// this process may write, lowered while the object lives.
class DisquePlein
{
public:
    explicit DisquePlein(rlim_t octets);
    ~DisquePlein();
    DisquePlein(const DisquePlein &) = delete;
    DisquePlein &operator=(const DisquePlein &) = delete;
    bool posee() const { return m_posee; }

private:
    rlimit m_avant{};
    bool m_posee = false;
    void (*m_signalAvant)(int) = nullptr;
};

} // namespace tabulo::essais
