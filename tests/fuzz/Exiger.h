// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: the check of a property of every input, which
// stops the run when broken (libFuzzer keeps the input; the corpus replay
// fails on it), and a folder of their own for the targets that write files.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define EXIGER(condition)                                                                                    \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);            \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille);

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The targets that write files work in a folder of their own, current from
// their first input to the end of the run.
inline void dansUnDossierTemporaire()
{
    static QTemporaryDir dossier;
    static const bool place = dossier.isValid() && QDir::setCurrent(dossier.path());
    EXIGER(place);
}

// The file holds these bytes; no bytes, no file.
inline void fichierDe(const QString &nom, QByteArrayView octets)
{
    QFile::remove(nom);
    if (octets.isEmpty())
        return;
    QFile fichier(nom);
    EXIGER(fichier.open(QIODevice::WriteOnly) && fichier.write(octets.data(), octets.size()) == octets.size());
}
