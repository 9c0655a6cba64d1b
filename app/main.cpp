// SPDX-License-Identifier: GPL-3.0-or-later
#include "DossierSysteme.h"
#include "Ecran.h"
#include "FichiersDonnees.h"
#include "MotDePasse.h"
#include "Prechauffage.h"
#include "PremiereImage.h"
#include "QtPeripheriques.h"
#include "ReglagesAffichage.h"
#include "Tabulo4.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <csignal>
#include <string.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The command line, declared in one place and read in one place: an option
// that sets up the game (a data folder, say) is one more member here, one more
// line in declarer(), and is read in lire().
struct Options
{
    // Qt's own help option names its Qt-only sibling in English.
    QCommandLineOption aide{{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                            QStringLiteral("Afficher cette aide.")};
    // Qt's own version option would print the version alone: a free program
    // says under which licence it comes, as GNU programs do.
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Afficher la version et la licence.")};
    QCommandLineOption motDePasseSysteme{
        QStringLiteral("mot-de-passe-systeme"),
        QStringLiteral("Fixer le mot de passe de l'enseignant pour tous les utilisateurs de l'ordinateur, à la "
                       "place du leur. À lancer en administrateur (sudo tabulo --mot-de-passe-systeme) ; le mot de "
                       "passe est demandé deux fois.")};
    QCommandLineOption dossier{
        QStringLiteral("dossier"),
        QStringLiteral("Lire et écrire les fichiers de la classe dans ce dossier plutôt que dans celui où le "
                       "programme est lancé. Pour que tous les ordinateurs d'une classe partagent les mêmes "
                       "résultats, donnez à chacun le même dossier partagé du serveur de l'école. Le dossier doit "
                       "exister."),
        QStringLiteral("chemin")};
    QCommandLineOption dossierSysteme{
        QStringLiteral("dossier-systeme"),
        QStringLiteral("Donner à tous les comptes de l'ordinateur le même dossier de la classe, quand --dossier ou "
                       "TABULO_DOSSIER n'en nomme pas un autre (un chemin vide l'enlève). À lancer en administrateur "
                       "(sudo tabulo --dossier-systeme /srv/tabulo/classe) ; le dossier doit exister."),
        QStringLiteral("chemin")};
    QCommandLineOption grandEcran{
        QStringLiteral("grand-ecran"),
        QStringLiteral("Agrandir les fenêtres à la plus grande taille que l'écran peut montrer, pour un tableau "
                       "interactif ou un vidéoprojecteur, comme le choix « Grand écran » du menu Options.")};
};

struct LigneDeCommande
{
    bool motDePasseSysteme = false;
    std::optional<QString> dossierSysteme;
    QString dossier;
};

void declarer(QCommandLineParser &analyseur, const Options &options)
{
    analyseur.setApplicationDescription(
        QStringLiteral("Tabulo - Tables de multiplication : les écoliers s'entraînent aux tables de 2 à 9, "
                       "l'enseignant lit, imprime et efface leurs résultats. Les fichiers de la classe sont lus et "
                       "écrits dans le dossier où le programme est lancé, ou dans celui de --dossier."));
    analyseur.addOption(options.aide);
    analyseur.addOption(options.version);
    analyseur.addOption(options.motDePasseSysteme);
    analyseur.addOption(options.dossier);
    analyseur.addOption(options.dossierSysteme);
    analyseur.addOption(options.grandEcran);
}

// The options QGuiApplication and QApplication take out of the command line
// before the program sees it.
bool optionDeQt(const QString &nom)
{
    static const QStringList options = {
        QStringLiteral("platform"),   QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),     QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("reverse"),          QStringLiteral("session"),
        QStringLiteral("display"),    QStringLiteral("geometry"),           QStringLiteral("title"),
        QStringLiteral("name"),       QStringLiteral("style"),              QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"), QStringLiteral("qmljsdebugger"),     QStringLiteral("nograb"),
        QStringLiteral("dograb"),     QStringLiteral("sync"),
    };
    return options.contains(nom);
}

// The command line read from argv itself, before any application exists (and
// so before Qt has taken its own options out of it).
void analyserAvantApplication(int argc, char *argv[], QCommandLineParser &analyseur, const Options &options)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    analyseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    declarer(analyseur, options);
    analyseur.parse(arguments);
}

// Help, version, the system-wide password and a wrong option are answered on
// the terminal, without a window: they must work where no display is, as
// root over ssh. Qt's own options (-platform, -style) go to the window.
bool sansFenetre(int argc, char *argv[])
{
    QCommandLineParser analyseur;
    const Options options;
    analyserAvantApplication(argc, argv, analyseur, options);
    const QStringList inconnues = analyseur.unknownOptionNames();
    return analyseur.isSet(options.aide) || analyseur.isSet(options.version)
        || analyseur.isSet(options.motDePasseSysteme) || analyseur.isSet(options.dossierSysteme)
        || !std::all_of(inconnues.begin(), inconnues.end(), optionDeQt);
}

// Read before the application that shows the windows is made: the scale of
// every window is chosen then.
bool optionGrandEcran(int argc, char *argv[])
{
    QCommandLineParser analyseur;
    const Options options;
    analyserAvantApplication(argc, argv, analyseur, options);
    return analyseur.isSet(options.grandEcran);
}

// Qt's texts (usage, unknown option) in French; a wrong option, --help and
// --version end the program here.
LigneDeCommande lire(QCoreApplication &application)
{
    tabulo::installerTraductionQt(application);
    QCommandLineParser analyseur;
    const Options options;
    declarer(analyseur, options);
    analyseur.process(application);
    if (analyseur.isSet(options.aide)) {
        std::fputs(analyseur.helpText().toLocal8Bit().constData(), stdout);
        std::exit(0);
    }
    if (analyseur.isSet(options.version)) {
        const QString texte =
            QStringLiteral("%1 %2\n"
                           "Licence GPL-3.0-or-later : licence publique générale GNU, version 3 ou (à votre "
                           "choix) toute version ultérieure.\n"
                           "C'est un logiciel libre : vous pouvez le modifier et le redistribuer. Il est fourni "
                           "sans aucune garantie.\n")
                .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
        std::fputs(texte.toLocal8Bit().constData(), stdout);
        std::exit(0);
    }
    LigneDeCommande ligne;
    ligne.motDePasseSysteme = analyseur.isSet(options.motDePasseSysteme);
    if (analyseur.isSet(options.dossierSysteme))
        ligne.dossierSysteme = analyseur.value(options.dossierSysteme);
    // Every account of the computer on the folder the administrator set,
    // unless this start names one.
    ligne.dossier = analyseur.isSet(options.dossier) ? analyseur.value(options.dossier) : tabulo::dossier_systeme::lire();
    return ligne;
}

void ecrire(const QString &texte)
{
    std::fputs(texte.toLocal8Bit().constData(), stderr);
}

// One line of the terminal, not shown as it is typed; a line of the standard
// input when that is no terminal (a script). Without its line end.
QString lireMotDePasse(const QString &invite)
{
    const bool terminal = ::isatty(STDIN_FILENO);
    termios avant{};
    if (terminal) {
        ecrire(invite);
        ::tcgetattr(STDIN_FILENO, &avant);
        termios sansEcho = avant;
        sansEcho.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sansEcho);
    }
    // C's stdio rather than the C++ streams, whose setting up would be paid
    // at every launch of the game.
    char *ligne = nullptr;
    std::size_t taille = 0;
    const ssize_t lu = ::getline(&ligne, &taille, stdin);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &avant);
        ecrire(QStringLiteral("\n"));
    }
    qsizetype longueur = lu > 0 ? qsizetype(lu) : 0;
    if (longueur > 0 && ligne[longueur - 1] == '\n')
        --longueur;
    if (longueur > 0 && ligne[longueur - 1] == '\r')
        --longueur;
    const QString texte = QString::fromLocal8Bit(ligne, longueur);
    if (ligne)
        explicit_bzero(ligne, taille);
    std::free(ligne);
    return texte;
}

int fixerMotDePasseSysteme()
{
    using tabulo::motdepasse::Changement;
    if (::geteuid() != 0) {
        ecrire(QStringLiteral("Seul l'administrateur peut fixer le mot de passe pour tout l'ordinateur : "
                              "sudo tabulo --mot-de-passe-systeme\n"));
        return 1;
    }
    const QString nouveau = lireMotDePasse(QStringLiteral("Nouveau mot de passe de l'enseignant : "));
    const QString confirmation = lireMotDePasse(QStringLiteral("Retapez-le : "));
    switch (tabulo::motdepasse::fixerSysteme(nouveau, confirmation)) {
    case Changement::Fait:
        ecrire(QStringLiteral("Le mot de passe de l'enseignant est fixé pour tous les utilisateurs (%1).\n")
                   .arg(tabulo::motdepasse::fichierSysteme()));
        return 0;
    case Changement::NouveauVide:
        ecrire(QStringLiteral("Le mot de passe ne peut pas être vide ; rien n'a changé.\n"));
        return 1;
    case Changement::NouveauTropCourt:
        ecrire(QStringLiteral("Le mot de passe doit compter au moins %1 caractères ; rien n'a changé.\n")
                   .arg(tabulo::motdepasse::longueurMinimale));
        return 1;
    case Changement::NouveauxDifferents:
        ecrire(QStringLiteral("Les deux mots de passe ne sont pas identiques ; rien n'a changé.\n"));
        return 1;
    case Changement::MauvaisActuel:
    case Changement::FixeParAdministrateur:
    case Changement::EchecEnregistrement:
        break;
    }
    ecrire(QStringLiteral("Le mot de passe n'a pas pu être enregistré dans %1.\n")
               .arg(tabulo::motdepasse::fichierSysteme()));
    return 1;
}

int fixerDossierSysteme(const QString &dossier)
{
    using tabulo::dossier_systeme::Fixation;
    if (::geteuid() != 0) {
        ecrire(QStringLiteral("Seul l'administrateur peut fixer le dossier de la classe pour tout l'ordinateur : "
                              "sudo tabulo --dossier-systeme <chemin>\n"));
        return 1;
    }
    switch (tabulo::dossier_systeme::fixer(dossier)) {
    case Fixation::Fait:
        ecrire(dossier.isEmpty()
                   ? QStringLiteral("Chaque compte garde de nouveau les fichiers de la classe dans son propre dossier.\n")
                   : QStringLiteral("Tous les comptes de l'ordinateur se servent du dossier « %1 » (%2).\n")
                         .arg(dossier, tabulo::motdepasse::fichierSysteme()));
        return 0;
    case Fixation::PasAbsolu:
        ecrire(QStringLiteral("Le dossier « %1 » doit être donné depuis la racine (/…) ; rien n'a changé.\n")
                   .arg(dossier));
        return 1;
    case Fixation::Absent:
        ecrire(QStringLiteral("Le dossier « %1 » n'existe pas : créez-le d'abord ; rien n'a changé.\n").arg(dossier));
        return 1;
    case Fixation::EchecEnregistrement:
        break;
    }
    ecrire(QStringLiteral("Le dossier n'a pas pu être enregistré dans %1.\n").arg(tabulo::motdepasse::fichierSysteme()));
    return 1;
}

} // namespace

// A session that ends (a logout, a shutdown) sends SIGTERM: the program then
// leaves its event loop as "&Quitter" would, between two of its file
// operations, so that no lock file or temporary file stays behind. The
// handler only writes a byte; the loop reads it.
namespace {

int signalFin[2] = {-1, -1};

void surSignalFin(int)
{
    const char octet = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalFin[1], &octet, 1);
}

void preparerSignalFin()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalFin) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = surSignalFin;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tabulo"));
    QCoreApplication::setApplicationName(QStringLiteral("Tabulo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TABULO_VERSION));

    if (sansFenetre(argc, argv)) {
        QCoreApplication application(argc, argv);
        const LigneDeCommande ligne = lire(application);
        if (ligne.dossierSysteme)
            return fixerDossierSysteme(*ligne.dossierSysteme);
        return ligne.motDePasseSysteme ? fixerMotDePasseSysteme() : 0;
    }
    preparerSignalFin();
    tabulo::Prechauffage prechauffage;

    // Qt reads the scale only when the application is made: choosing "Grand
    // écran" in the menu ends the application, which is made again at the
    // new scale with a new main window.
    const std::optional<QByteArray> facteurDeDepart =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? std::optional(qgetenv("QT_SCALE_FACTOR")) : std::nullopt;
    const bool grandEcranDemande = optionGrandEcran(argc, argv);
    bool premiere = true;
    int code = 0;
    do {
        if (facteurDeDepart)
            qputenv("QT_SCALE_FACTOR", *facteurDeDepart);
        else
            qunsetenv("QT_SCALE_FACTOR");
        const bool grandEcran = (premiere && grandEcranDemande) || tabulo::reglageGrandEcran().valeur();
        tabulo::grandEcranEnCours() = grandEcran;
        const double echelleConnue = grandEcran ? tabulo::reglageEchelleGrandEcran().valeur() : 0.0;
        if (echelleConnue > 0)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(echelleConnue));
        auto application = std::make_unique<QApplication>(argc, argv);
        tabulo::installerStyle();
        tabulo::QtBoitesMessage boites;
        if (premiere) {
            const LigneDeCommande ligne = lire(*application);
            // Never created here: a share that is not mounted must not become
            // an empty local folder where the children's results go unseen.
            if (!ligne.dossier.isEmpty()
                && !(QFileInfo(ligne.dossier).isDir() && QDir::setCurrent(ligne.dossier))) {
                const QString message =
                    QStringLiteral("Le dossier « %1 » n'existe pas ou ne peut pas être ouvert : le jeu "
                                   "ne peut pas y garder les fichiers de la classe.")
                        .arg(QDir::toNativeSeparators(ligne.dossier));
                ecrire(message + u'\n');
                prechauffage.attendre();
                QApplication::setWindowIcon(tabulo::iconeApplication());
                boites.afficher(nullptr, tabulo::StyleMessage::Erreur, message, QStringLiteral("Erreur"));
                return 1;
            }
            // Rewrites a crash or a kill cut short leave their temporary
            // files behind.
            tabulo::fichiers::nettoyerTemporaires();
            // A wait on another PC's lock lasts up to seconds: the child sees
            // the wait cursor, not a window that looks frozen. A game's end
            // is stored on a thread of its own, whose waits the window's
            // thread shows, in their order.
            tabulo::fichiers::installerAttenteVerrou([](bool attend) {
                const auto montrer = [attend] {
                    if (attend)
                        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                    else
                        QGuiApplication::restoreOverrideCursor();
                };
                if (QThread::currentThread() == qApp->thread())
                    montrer();
                else
                    QMetaObject::invokeMethod(qApp, montrer, Qt::QueuedConnection);
            });
        } else {
            tabulo::installerTraductionQt(*application);
        }

        prechauffage.continuerAvecApplication();
        tabulo::QtSons sons;
        tabulo::QtVoix voix;
        // The window's widgets are made while the fonts are still being read
        // on their own thread; it waits for them before its first text.
        const auto faireFenetre = [&] {
            tabulo::PeripheriquesTabulo4 peripheriques{boites, sons, tabulo::hasardHorloge(), tabulo::dateSysteme()};
            peripheriques.voix = &voix;
            peripheriques.avantMesures = [&prechauffage] { prechauffage.attendre(); };
            peripheriques.preparerPremiereImage = true;
            return std::make_unique<tabulo::Tabulo4>(std::move(peripheriques));
        };
        auto principale = faireFenetre();
        // The windows have fixed sizes: at a scale that would make one larger
        // than the screen, out of reach of the mouse, the application starts
        // again at the largest scale at which every window fits, the only
        // moment Qt reads it. On a big screen it starts again as large as
        // fits, unless the last start's scale was already that.
        if (const std::optional<double> facteur =
                tabulo::facteurEchellePour(tabulo::Tabulo4::plusGrandeFenetre(), grandEcran)) {
            principale.reset();
            application.reset();
            qputenv("QT_SCALE_FACTOR", QByteArray::number(*facteur));
            application = std::make_unique<QApplication>(argc, argv);
            tabulo::installerStyle();
            tabulo::installerTraductionQt(*application);
            if (grandEcran)
                tabulo::reglageEchelleGrandEcran().ecrire(*facteur);
            principale = faireFenetre();
        }
        tabulo::Tabulo4 &fenetre = *principale;
        fenetre.show();
        // Reading the icon's images and handing them to the window system
        // would come before the window's first frame: they come after it.
        tabulo::apresPremiereImage(fenetre, [] { QApplication::setWindowIcon(tabulo::iconeApplication()); });
        std::unique_ptr<QSocketNotifier> finDemandee;
        if (signalFin[0] >= 0) {
            finDemandee = std::make_unique<QSocketNotifier>(signalFin[0], QSocketNotifier::Read);
            QObject::connect(finDemandee.get(), &QSocketNotifier::activated, [] {
                char octet = 0;
                [[maybe_unused]] const ssize_t n = ::read(signalFin[0], &octet, 1);
                QCoreApplication::exit(0);
            });
        }
        code = application->exec();
        premiere = false;
    } while (code == tabulo::codeNouvelleEchelle);
    return code;
}
