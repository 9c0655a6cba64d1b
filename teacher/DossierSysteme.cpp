// SPDX-License-Identifier: GPL-3.0-or-later
#include "DossierSysteme.h"

#include "MotDePasse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

namespace tabulo::dossier_systeme {

namespace {

// The same key is read by lire and written by fixer.
const QString cle = QStringLiteral("classe/dossier");

} // namespace

QString lire()
{
    const QString chemin = motdepasse::fichierSysteme();
    // A missing file gives empty at once, before QSettings is asked anything. Surrounding spaces
    // in the stored value are dropped.
    if (!QFileInfo(chemin).isFile())
        return {};
    const QSettings systeme(chemin, QSettings::IniFormat);
    return systeme.value(cle).toString().trimmed();
}

Fixation fixer(const QString &dossier)
{
    // Empty text passes both checks, because it means the setting is to be removed.
    if (!dossier.isEmpty() && !QDir::isAbsolutePath(dossier))
        return Fixation::PasAbsolu;
    if (!dossier.isEmpty() && !QFileInfo(dossier).isDir())
        return Fixation::Absent;
    const QString chemin = motdepasse::fichierSysteme();
    const QString parent = QFileInfo(chemin).absolutePath();
    // The parent folder is made and set to 0755 before anything is written; if either step fails,
    // the file is left untouched.
    if (!QDir().mkpath(parent) || ::chmod(QFile::encodeName(parent).constData(), 0755) != 0)
        return Fixation::EchecEnregistrement;
    QSettings systeme(chemin, QSettings::IniFormat);
    if (dossier.isEmpty())
        systeme.remove(cle);
    else
        systeme.setValue(cle, QDir::cleanPath(dossier));
    systeme.sync();
    // The status is read only after sync, and the file is set to 0644 after every write, a newly
    // created file included.
    if (systeme.status() != QSettings::NoError || ::chmod(QFile::encodeName(chemin).constData(), 0644) != 0)
        return Fixation::EchecEnregistrement;
    return Fixation::Fait;
}

} // namespace tabulo::dossier_systeme
