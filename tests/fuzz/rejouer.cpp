// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target over every file of its corpus, in the normal build and
// without libFuzzer, so that the inputs that once broke a reader stay mended.

#include "Exiger.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

int main(int argc, char *argv[])
{
    int nombre = 0;
    for (int i = 1; i < argc; ++i) {
        QStringList fichiers;
        QDirIterator parcours(QFile::decodeName(argv[i]), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (parcours.hasNext())
            fichiers << parcours.next();
        fichiers.sort();
        for (const QString &nom : fichiers) {
            QFile fichier(nom);
            if (!fichier.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(nom));
                return 1;
            }
            const QByteArray octets = fichier.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(nom));
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(octets.constData()),
                                   std::size_t(octets.size()));
            ++nombre;
        }
    }
    std::printf("%d inputs replayed\n", nombre);
    return nombre > 0 ? 0 : 1;
}
