// SPDX-License-Identifier: GPL-3.0-or-later
// Guards one class folder shared by several accounts of one PC (a child's
// session by age group, the teacher's): two real accounts of one group, a
// setgid folder writable by the group, each account's copy under umask 022.
// One copy is killed in the middle of a change, holding the lock with a
// whole copy of the register in it; the other account's copy takes the lock
// over, and nothing is left behind. While a copy of one account holds a lock
// alive, the other account's copy is told who holds it. Run as root, which
// alone can make the accounts; skipped elsewhere, saying why.

#include "EssaisFichiers.h"
#include "FichiersDonnees.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <chrono>
#include <thread>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tabulo;
using namespace tabulo::essais;
using namespace std::chrono_literals;

namespace {

const QString groupe = QStringLiteral("tabuloessai");
const QStringList comptes = {QStringLiteral("tabuloessai1"), QStringLiteral("tabuloessai2")};
const QString registre = QStringLiteral("ELEVESCM1.txt");

bool commande(const QString &programme, const QStringList &arguments)
{
    QProcess processus;
    processus.start(programme, arguments);
    return processus.waitForFinished(30000) && processus.exitStatus() == QProcess::NormalExit
        && processus.exitCode() == 0;
}

void retirerComptes()
{
    for (const QString &compte : comptes)
        commande(QStringLiteral("userdel"), {compte});
    commande(QStringLiteral("groupdel"), {groupe});
}

// A child process in the account's session: its ids, no other group, the
// Debian default umask, the class folder as its working folder.
pid_t dansLeCompte(const QString &compte, const QString &dossier, const std::function<int()> &travail)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const passwd *entree = ::getpwnam(compte.toLocal8Bit().constData());
    if (!entree || ::setgroups(0, nullptr) != 0 || ::setgid(entree->pw_gid) != 0 || ::setuid(entree->pw_uid) != 0)
        ::_exit(90);
    ::umask(022);
    if (::chdir(QFile::encodeName(dossier).constData()) != 0)
        ::_exit(91);
    QDir::setCurrent(dossier);
    ::_exit(travail());
}

int attendreFin(pid_t pid)
{
    int etat = 0;
    if (::waitpid(pid, &etat, 0) != pid)
        return -1;
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

// Every name of the folder, hidden ones included.
QStringList contenuDuDossier(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestComptesPartages : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_racine;
    QString m_classe;

private Q_SLOTS:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("Two accounts of one group are made with useradd, which needs root.");
        for (const char *outil : {"useradd", "userdel", "groupadd", "groupdel"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed: no account can be made.").arg(outil)));
        }
        retirerComptes(); // left by a run that was killed
        if (!commande(QStringLiteral("groupadd"), {groupe}))
            QSKIP("groupadd refused to make a group (a read-only /etc?).");
        for (const QString &compte : comptes) {
            if (!commande(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-N"), QStringLiteral("-g"),
                                                      groupe, QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"),
                                                      compte})) {
                retirerComptes();
                QSKIP("useradd refused to make an account.");
            }
        }
        // As the README tells the administrator: the group's folder, setgid.
        QVERIFY(m_racine.isValid());
        QVERIFY(::chmod(QFile::encodeName(m_racine.path()).constData(), 0755) == 0);
        m_classe = m_racine.filePath(QStringLiteral("classe"));
        QVERIFY(QDir().mkdir(m_classe));
        const group *g = ::getgrnam(groupe.toLocal8Bit().constData());
        QVERIFY(g);
        QVERIFY(::chown(QFile::encodeName(m_classe).constData(), 0, g->gr_gid) == 0);
        QVERIFY(::chmod(QFile::encodeName(m_classe).constData(), 02775) == 0);
    }

    void cleanupTestCase()
    {
        if (::geteuid() == 0)
            retirerComptes();
    }

    void repriseSansReste()
    {
        const QString dossier = m_classe;
        // The first account writes the register, as its child chose a name.
        QCOMPARE(attendreFin(dansLeCompte(comptes[0], dossier, [] {
                     return fichiers::remplacer(registre, {QStringLiteral("Anne")}) == fichiers::Defaut::Aucun ? 0 : 1;
                 })),
                 0);
        // Then it is killed with its change written into the lock's folder,
        // just before the change replaces the register.
        int tube[2];
        QVERIFY(::pipe(tube) == 0);
        const pid_t tue = dansLeCompte(comptes[0], dossier, [&] {
            ::close(tube[0]);
            fichiers::detail::reglerAvantValidation([&] {
                if (::write(tube[1], "1", 1) == 1)
                    ::pause();
            });
            fichiers::changerRegistre(registre, [](const fichiers::LignesLues &lu) {
                return std::optional(lu.lignes + QStringList{QStringLiteral("Bob")});
            });
            return 1;
        });
        ::close(tube[1]);
        char signal = 0;
        QVERIFY(::read(tube[0], &signal, 1) == 1);
        ::close(tube[0]);
        QVERIFY2(contenuDuDossier(dossier).contains(fichiers::fichierVerrou(registre)),
                 qPrintable(contenuDuDossier(dossier).join(u' ')));
        QVERIFY(::kill(tue, SIGKILL) == 0);
        QCOMPARE(attendreFin(tue), 128 + SIGKILL);

        // The other account's copy takes the dead copy's lock over at once.
        QCOMPARE(attendreFin(dansLeCompte(comptes[1], dossier, [] {
                     const auto change = fichiers::changerRegistre(registre, [](const fichiers::LignesLues &lu) {
                         return std::optional(lu.lignes + QStringList{QStringLiteral("Zoé")});
                     });
                     return change.defaut == fichiers::Defaut::Aucun ? 0 : 1;
                 })),
                 0);
        QCOMPARE(contenuDuDossier(dossier), QStringList{registre});
        QCOMPARE(octetsDe(m_classe + u'/' + registre), lignesCRLF({"Anne", "Zoé"}));
    }

    void occupeParLAutreCompte()
    {
        // The first account's copy holds the lock alive past the wait.
        int tube[2];
        QVERIFY(::pipe(tube) == 0);
        const pid_t tient = dansLeCompte(comptes[0], m_classe, [&] {
            ::close(tube[0]);
            const fichiers::VerrouFichier verrou(registre);
            if (verrou.defaut() != fichiers::Defaut::Aucun || ::write(tube[1], "1", 1) != 1)
                return 1;
            ::pause();
            return 0;
        });
        ::close(tube[1]);
        char signal = 0;
        QVERIFY(::read(tube[0], &signal, 1) == 1);
        ::close(tube[0]);
        const auto fin = qScopeGuard([tient] {
            ::kill(tient, SIGKILL);
            attendreFin(tient);
        });
        // The second account's copy gives up, and its message names the
        // session that keeps the file, not another computer.
        QTemporaryFile message;
        QVERIFY(message.open());
        ::chmod(QFile::encodeName(message.fileName()).constData(), 0666);
        const QString chemin = message.fileName();
        QCOMPARE(attendreFin(dansLeCompte(comptes[1], m_classe, [&] {
                     fichiers::detail::reglerDelaisVerrou({500ms, 200ms});
                     const auto change = fichiers::changerRegistre(registre, [](const fichiers::LignesLues &lu) {
                         return std::optional(lu.lignes + QStringList{QStringLiteral("Zoé")});
                     });
                     QFile sortie(chemin);
                     if (change.defaut != fichiers::Defaut::Occupe || !sortie.open(QIODevice::WriteOnly))
                         return 1;
                     sortie.write(fichiers::messageDefaut(change.defaut, registre).toUtf8());
                     return 0;
                 })),
                 0);
        const QString texte = QString::fromUtf8(message.readAll());
        QVERIFY2(texte.contains(QStringLiteral("une autre session de cet ordinateur (compte « %1 »)").arg(comptes[0])),
                 qPrintable(texte));
    }
};

QTEST_GUILESS_MAIN(TestComptesPartages)
#include "tst_comptes_partages.moc"
