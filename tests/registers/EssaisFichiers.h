#pragma once

// The bytes of a file, read and written around the data-file layer, so that
// the register tests check what is really on disk.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

namespace tabulo::essais {

// A missing file reads as "<absent>", which a failed comparison shows as such.
inline QByteArray octetsDe(const QString &nomFichier)
{
    QFile fichier(nomFichier);
    if (!fichier.open(QIODevice::ReadOnly))
        return QByteArray("<absent>");
    return fichier.readAll();
}

inline void ecrireOctets(const QString &nomFichier, const QByteArray &octets)
{
    QFile fichier(nomFichier);
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(fichier.write(octets), octets.size());
}

// Lines as a modern editor saves them, its byte-order mark first.
inline QByteArray enUnicode(const QStringList &lignes, QStringConverter::Encoding codage)
{
    QStringEncoder codeur(codage, QStringConverter::Flag::WriteBom);
    return codeur.encode(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// A disk that holds no more than the given bytes per file: the largest file
// this process may write, lowered while the object lives.
class DisquePlein
{
public:
    explicit DisquePlein(rlim_t octets)
    {
        getrlimit(RLIMIT_FSIZE, &m_avant);
        rlimit limite = m_avant;
        limite.rlim_cur = octets;
        m_posee = setrlimit(RLIMIT_FSIZE, &limite) == 0;
        m_signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~DisquePlein()
    {
        setrlimit(RLIMIT_FSIZE, &m_avant);
        std::signal(SIGXFSZ, m_signalAvant);
    }
    DisquePlein(const DisquePlein &) = delete;
    DisquePlein &operator=(const DisquePlein &) = delete;
    bool posee() const { return m_posee; }

private:
    rlimit m_avant{};
    bool m_posee = false;
    void (*m_signalAvant)(int) = nullptr;
};

} // namespace tabulo::essais
