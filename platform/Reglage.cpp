// SPDX-License-Identifier: GPL-3.0-or-later
#include "Reglage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabulo::reglages {

bool ecrireUtilisateur(const QString &cle, const QVariant &valeur)
{
    QSettings reglages;
    // The file is made readable by its owner alone before anything goes into
    // it; QSettings keeps a file's mode when it writes it again.
    const QString nom = reglages.fileName();
    const QByteArray chemin = QFile::encodeName(nom);
    QDir().mkpath(QFileInfo(nom).absolutePath());
    const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    reglages.setValue(cle, valeur);
    reglages.sync();
    ::chmod(chemin.constData(), 0600);
    return reglages.status() == QSettings::NoError;
}

} // namespace tabulo::reglages
