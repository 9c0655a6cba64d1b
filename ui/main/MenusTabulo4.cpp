// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar: its entries, what each opens or runs, and the
// teacher entries the menu locks switch.

#include "Tabulo4.h"

#include "ArchiveClasse.h"
#include "Enseignant.h"
#include "frmEntChoixNomElev.h"
#include "frmEntreeChoixClasse.h"
#include "ExportClasse.h"
#include "FichierFaits.h"
#include "frmImportEleves.h"
#include "ImprimanteDifferee.h"
#include "Impression.h"
#include "frmProgression.h"
#include "Reglage.h"
#include "frmRenommer.h"
#include "TableReference.h"
#include "frmTableauDeBord.h"
#include "frmApropos.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tabulo {

namespace {

// On for a new user: the list helps; a teacher who finds it in the way
// switches it off once for the classroom's machine.
const Reglage<bool> &reglageMontrerErreurs()
{
    // Made on the first call and kept for the run, so that connecterMenus, which reads it, and
    // mnuMontrerErreurs_Click, which writes it, share one setting under one key, with true as the
    // starting value.
    static const Reglage<bool> reglage(QStringLiteral("partie/montrerErreurs"), true);
    return reglage;
}

} // namespace

// Each entry is stored in m_menus, which connecterMenus, entreeDe and the enabling code all read.
// So this must run before connecterMenus, and before the OptionsAffichage constructor, which finds
// "mnuOptions" by its object name and appends its own entries after the ones added here.
void Tabulo4::construireMenus()
{
    QMenuBar *barre = menuBar();
    // A submenu's QMenu and its menuAction get the same object name, so a search by name finds the
    // entry whichever object it looks at.
    auto sousMenu = [](QMenu *parent, const char *nom, const QString &legende) {
        QMenu *menu = parent->addMenu(legende);
        menu->setObjectName(QString::fromUtf8(nom));
        menu->menuAction()->setObjectName(QString::fromUtf8(nom));
        return menu;
    };
    // Every entry gets an object name as well as its caption, so each action can be found by name.
    auto entree = [](QMenu *menu, const char *nom, const QString &legende) {
        QAction *action = menu->addAction(legende);
        action->setObjectName(QString::fromUtf8(nom));
        return action;
    };
    // Same as sousMenu, but on the menu bar itself; it captures the bar once for the six top-level
    // menus.
    auto menuBarre = [barre](const char *nom, const QString &legende) {
        QMenu *menu = barre->addMenu(legende);
        menu->setObjectName(QString::fromUtf8(nom));
        menu->menuAction()->setObjectName(QString::fromUtf8(nom));
        return menu;
    };
    // A reference, not a copy: the pointers stored through m land in the window's own m_menus.
    Menus &m = m_menus;

    QMenu *mnuFichier = menuBarre("mnuFichier", QStringLiteral("&Fichier"));
    m.mnuSons = entree(mnuFichier, "mnuSons", QStringLiteral("&Sons"));
    m.mnuSons->setCheckable(true);
    // The separators are named as well, so every child of the menu has an object name.
    mnuFichier->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    m.mnuQuitter = entree(mnuFichier, "mnuQuitter", QStringLiteral("&Quitter"));

    QMenu *mnuEleves = menuBarre("mnuEleves", QStringLiteral("&Elèves"));
    m.mnuEntChoixClasse = entree(mnuEleves, "mnuEntChoixClasse", QStringLiteral("Entrée et choix de la &classe"));
    m.mnuEntChoixNomElev =
        entree(mnuEleves, "mnuEntChoixNomElev", QStringLiteral("&Entrée et choix des noms d'élèves"));
    m.mnuLectResultElevChoisi =
        entree(mnuEleves, "mnuLectResultElevChoisi", QStringLiteral("&Lecture des résultats de l'élève choisi"));
    m.mnuProgressionElevChoisi =
        entree(mnuEleves, "mnuProgressionElevChoisi", QStringLiteral("&Progression de l'élève choisi"));
    mnuEleves->addSeparator()->setObjectName(QStringLiteral("mnuSep"));
    m.mnuImpResultElevChoisi =
        entree(mnuEleves, "mnuImpResultElevChoisi", QStringLiteral("&Impression des résultats de l'élève choisi"));
    QMenu *mnuResultatsEleves =
        sousMenu(mnuEleves, "mnuResultatsEleves", QStringLiteral("Lecture des &résultats de tous les élèves"));
    // The submenu's own action is stored, not its QMenu. entreeDe returns this action, and
    // setEntreeActive then reaches the QMenu through it to switch both together.
    m.mnuResultatsEleves = mnuResultatsEleves->menuAction();
    // Only indices 2 to 9 are filled. For N = 3 the entry is named "mnuResTable3" and labelled
    // "Table de &3", with the digit as its access key. The temporary byte array from toUtf8 lives
    // until the end of the full expression, which lasts past entree's fromUtf8 copy of the name.
    for (int N = 2; N <= 9; ++N)
        m.mnuResTable[N] = entree(mnuResultatsEleves, QStringLiteral("mnuResTable%1").arg(N).toUtf8().constData(),
                                  QStringLiteral("Table de &%1").arg(N));
    QMenu *mnuImpResultatsEleves = sousMenu(mnuEleves, "mnuImpResultatsEleves",
                                            QStringLiteral("Impression des résultats de &tous les élèves"));
    m.mnuImpResultatsEleves = mnuImpResultatsEleves->menuAction();
    // Same scheme as the reading submenu, with names "mnuImpTable2" to "mnuImpTable9".
    for (int N = 2; N <= 9; ++N)
        m.mnuImpTable[N] = entree(mnuImpResultatsEleves, QStringLiteral("mnuImpTable%1").arg(N).toUtf8().constData(),
                                  QStringLiteral("Table de &%1").arg(N));
    m.mnuSupResultElevChoisi =
        entree(mnuEleves, "mnuSupResultElevChoisi", QStringLiteral("&Suppression des résultats de l'élève choisi"));
    m.mnuSuppResultatsEleves =
        entree(mnuEleves, "mnuSuppResultatsEleves", QStringLiteral("&Suppression des résultats de tous les élèves"));
    m.mnuExporterResultatsClasse =
        entree(mnuEleves, "mnuExporterResultatsClasse", QStringLiteral("E&xporter les résultats de la classe"));
    m.mnuTableauDeBord =
        entree(mnuEleves, "mnuTableauDeBord", QStringLiteral("Tableau de &bord de la classe"));
    m.mnuArchiverResultatsClasse =
        entree(mnuEleves, "mnuArchiverResultatsClasse", QStringLiteral("&Archiver les résultats de la classe"));
    mnuEleves->addSeparator()->setObjectName(QStringLiteral("mnuSepNoms"));
    m.mnuImporterListeEleves =
        entree(mnuEleves, "mnuImporterListeEleves", QStringLiteral("Importer une liste d'élè&ves…"));
    m.mnuRenommerEleve = entree(mnuEleves, "mnuRenommerEleve", QStringLiteral("Re&nommer l'élève choisi"));
    m.mnuRenommerClasse = entree(mnuEleves, "mnuRenommerClasse", QStringLiteral("Ren&ommer la classe"));

    QMenu *mnuTables = menuBarre("mnuTables", QStringLiteral("&Tables"));
    // Entry N opens the reference window m_tables[N]; connecterMenus makes that link.
    for (int N = 2; N <= 9; ++N)
        m.mnuTable[N] = entree(mnuTables, QStringLiteral("mnuTable%1").arg(N).toUtf8().constData(),
                               QStringLiteral("Table de multiplication de &%1").arg(N));

    QMenu *mnuOptions = menuBarre("mnuOptions", QStringLiteral("&Options"));
    m.mnuEleveDefaut =
        entree(mnuOptions, "mnuEleveDefaut", QStringLiteral("Mettre l'élève choisi comme élève par défaut"));
    m.mnuEnleverEleveDefaut = entree(mnuOptions, "mnuEnleverEleveDefaut", QStringLiteral("Enlever l'élève par défaut"));
    mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuSepRevision"));
    m.mnuReviserErreurs = entree(mnuOptions, "mnuReviserErreurs", QStringLiteral("&Réviser mes erreurs"));
    m.mnuMontrerErreurs =
        entree(mnuOptions, "mnuMontrerErreurs", QStringLiteral("Montrer les erreurs après la partie"));
    // Only made checkable here; connecterMenus sets its mark from the stored setting.
    m.mnuMontrerErreurs->setCheckable(true);

    QMenu *mnuMDP = menuBarre("mnuMDP", QStringLiteral("&MDP"));
    // The bar shows only "MDP" and "?". This description is what the accessibility factory
    // declared in MenusAccessibles.h gives a screen reader for these two entries.
    mnuMDP->setAccessibleDescription(QStringLiteral("Mot de passe de l'enseignant"));
    m.mnuMotDePasse = entree(mnuMDP, "mnuMotDePasse", QStringLiteral("Saisie du mot de passe"));
    m.mnuChangerMotDePasse = entree(mnuMDP, "mnuChangerMotDePasse", QStringLiteral("Changer le mot de passe"));

    QMenu *mnuInf = menuBarre("mnuInf", QStringLiteral("?"));
    mnuInf->setAccessibleDescription(QStringLiteral("Aide"));
    m.mnuAPropos = entree(mnuInf, "mnuAPropos", QStringLiteral("&A propos de Tabulo - Tables de multiplication"));
}

// Every menu entry is connected here, so the menus read as one list of what
// each entry opens or runs.
void Tabulo4::connecterMenus()
{
    // Every pointer in m_menus must already be set by construireMenus. The tables, the about
    // window and both choice windows are made by the constructor before this runs.
    const Menus &m = m_menus;
    connect(m.mnuSons, &QAction::triggered, this, [this] { mnuSons_Click(); });
    connect(m.mnuQuitter, &QAction::triggered, this, [this] { quitter(); });
    connect(m.mnuReviserErreurs, &QAction::triggered, this, [this] { mnuReviserErreurs_Click(); });
    connect(m.mnuMontrerErreurs, &QAction::triggered, this, [this] { mnuMontrerErreurs_Click(); });
    // setChecked does not emit triggered, so the game is told the starting value directly on the
    // next line rather than through mnuMontrerErreurs_Click.
    m.mnuMontrerErreurs->setChecked(reglageMontrerErreurs().valeur());
    m_partie.setMontrerErreurs(m.mnuMontrerErreurs->isChecked());

    for (int N = 2; N <= 9; ++N)
        connect(m.mnuTable[N], &QAction::triggered, this, [this, N] { m_tables[N]->afficher(); });
    connect(m.mnuAPropos, &QAction::triggered, this, [this] { m_apropos->afficher(); });
    connect(m.mnuEntChoixClasse, &QAction::triggered, this,
            [this] { m_frmEntreeChoixClasse->mnuEntChoixClasse(); });
    connect(m.mnuEntChoixNomElev, &QAction::triggered, this,
            [this] { m_frmEntChoixNomElev->mnuEntChoixNomElev(); });

    // The teacher's handler is owned by m_enseignant. The raw pointer e captured by the lambdas
    // below stays valid only as long as m_enseignant is neither reset nor replaced.
    m_enseignant = std::make_unique<Enseignant>(*this, m_boites);
    Enseignant *e = m_enseignant.get();
    connect(m.mnuMotDePasse, &QAction::triggered, this, [e] { e->mnuMotDePasse(); });
    connect(m.mnuChangerMotDePasse, &QAction::triggered, this, [e] { e->mnuChangerMotDePasse(); });
    connect(m.mnuLectResultElevChoisi, &QAction::triggered, this, [e] { e->mnuLectResultElevChoisi(); });
    for (int N = 2; N <= 9; ++N)
        connect(m.mnuResTable[N], &QAction::triggered, this, [e, N] { e->mnuResTable(N); });
    connect(m.mnuSupResultElevChoisi, &QAction::triggered, this, [e] { e->mnuSupResultElevChoisi(); });
    connect(m.mnuSuppResultatsEleves, &QAction::triggered, this, [e] { e->mnuSuppResultatsEleves(); });
    connect(m.mnuEleveDefaut, &QAction::triggered, this, [e] { e->mnuEleveDefaut(); });
    connect(m.mnuEnleverEleveDefaut, &QAction::triggered, this, [e] { e->mnuEnleverEleveDefaut(); });
    // The end of a game writes its player's results file: no deletion or
    // rename of the player, or of their class, until then.
    e->setJoueurEnPartie([this]() -> std::optional<QString> {
        // A name is returned only while a game runs; it comes from the game state's std::string
        // and is converted on each call, so it is never stale.
        if (!m_partie.partieEnCours())
            return std::nullopt;
        return QString::fromStdString(m_partie.etat().NomJoueur);
    });

    // The printer handed in through the constructor's peripherals is kept; a default one is made
    // only when none came. Impression and frmTableauDeBord both take it by reference, so it must
    // exist before either is made.
    if (!m_imprimante)
        m_imprimante = std::make_unique<ImprimanteDifferee>();
    m_impression = std::make_unique<Impression>(*this, m_boites, *m_imprimante);
    Impression *i = m_impression.get();
    // nomEleve() is read at the moment of the click, so the student chosen at that moment is
    // printed.
    connect(m.mnuImpResultElevChoisi, &QAction::triggered, this, [this, i] { i->mnuImpResultElevChoisi(nomEleve()); });
    for (int N = 2; N <= 9; ++N)
        connect(m.mnuImpTable[N], &QAction::triggered, this, [i, N] { i->mnuImpTable(N); });

    // The progress entry is locked and unlocked with L, the export entry with
    // ST, by every event that sets those, the game's own included.
    const auto suivre = [this](QAction *modele, QAction *suiveuse) {
        // The follower first copies the leader's present state, because enabledChanged only
        // reports later changes. From then on it mirrors the leader. For example, disabling the
        // all-students deletion entry also disables export, dashboard, archive, import and the
        // class rename.
        suiveuse->setEnabled(modele->isEnabled());
        connect(modele, &QAction::enabledChanged, suiveuse, &QAction::setEnabled);
    };
    suivre(m.mnuLectResultElevChoisi, m.mnuProgressionElevChoisi);
    suivre(m.mnuSuppResultatsEleves, m.mnuExporterResultatsClasse);
    suivre(m.mnuSuppResultatsEleves, m.mnuTableauDeBord);
    suivre(m.mnuSuppResultatsEleves, m.mnuArchiverResultatsClasse);
    // The import is a class operation like the export; the renames are
    // locked like the deletions.
    suivre(m.mnuSuppResultatsEleves, m.mnuImporterListeEleves);
    suivre(m.mnuSupResultElevChoisi, m.mnuRenommerEleve);
    suivre(m.mnuSuppResultatsEleves, m.mnuRenommerClasse);
    m_frmProgression = std::make_unique<frmProgression>(*this, m_boites);
    connect(m.mnuProgressionElevChoisi, &QAction::triggered, this, [this] { m_frmProgression->afficher(); });
    m_exportClasse = std::make_unique<ExportClasse>(*this, m_boites);
    ExportClasse *x = m_exportClasse.get();
    connect(m.mnuExporterResultatsClasse, &QAction::triggered, this, [x] { x->mnuExporterResultatsClasse(); });
    m_frmTableauDeBord = std::make_unique<frmTableauDeBord>(*this, m_boites, *m_imprimante);
    frmTableauDeBord *tdb = m_frmTableauDeBord.get();
    connect(m.mnuTableauDeBord, &QAction::triggered, this, [tdb] { tdb->mnuTableauDeBord(); });
    // The archive's day comes from the game's date source, the one the constructor handed to
    // m_partie. It is asked at each call, so an injected date reaches the archive too.
    m_archiveClasse = std::make_unique<ArchiveClasse>(*this, m_boites, [this] {
        const Date jour = m_partie.aujourdhui();
        return QDate(jour.annee, jour.mois, jour.jour);
    });
    ArchiveClasse *a = m_archiveClasse.get();
    connect(m.mnuArchiverResultatsClasse, &QAction::triggered, this, [a] { a->mnuArchiverResultatsClasse(); });

    m_frmImportEleves = std::make_unique<frmImportEleves>(*this, m_boites, choisirListeEleves);
    frmImportEleves *imp = m_frmImportEleves.get();
    connect(m.mnuImporterListeEleves, &QAction::triggered, this, [imp] { imp->mnuImporterListeEleves(); });
    m_frmRenommer = std::make_unique<frmRenommer>(*this, m_boites);
    frmRenommer *r = m_frmRenommer.get();
    // Asked afresh on each rename request, not captured once.
    r->setPartieEnCours([this] { return m_partie.partieEnCours(); });
    // The chosen student's new name is the one the next game is stored under.
    r->setApresRenommage([this](const QString &ancien, const QString &nouveau) {
        // An exact comparison: renaming any other student leaves the chosen name as it was.
        if (nomEleve() == ancien)
            setNomEleve(nouveau);
    });
    connect(m.mnuRenommerEleve, &QAction::triggered, this, [r] { r->mnuRenommerEleve(); });
    connect(m.mnuRenommerClasse, &QAction::triggered, this, [r] { r->mnuRenommerClasse(); });
}

// The two "tous les élèves" cases return a submenu's action. The final nullptr is reached only for
// a value outside the enumeration; setEntreeActive and entreeActive dereference the result without
// a check.
QAction *Tabulo4::entreeDe(EntreeEnseignant entree) const
{
    switch (entree) {
    case EntreeEnseignant::LectResultElevChoisi: return m_menus.mnuLectResultElevChoisi;
    case EntreeEnseignant::ImpResultElevChoisi: return m_menus.mnuImpResultElevChoisi;
    case EntreeEnseignant::ResultatsEleves: return m_menus.mnuResultatsEleves;
    case EntreeEnseignant::ImpResultatsEleves: return m_menus.mnuImpResultatsEleves;
    case EntreeEnseignant::SupResultElevChoisi: return m_menus.mnuSupResultElevChoisi;
    case EntreeEnseignant::SuppResultatsEleves: return m_menus.mnuSuppResultatsEleves;
    case EntreeEnseignant::EleveDefaut: return m_menus.mnuEleveDefaut;
    case EntreeEnseignant::EnleverEleveDefaut: return m_menus.mnuEnleverEleveDefaut;
    case EntreeEnseignant::ProgressionElevChoisi: return m_menus.mnuProgressionElevChoisi;
    case EntreeEnseignant::ExporterResultatsClasse: return m_menus.mnuExporterResultatsClasse;
    case EntreeEnseignant::TableauDeBordClasse: return m_menus.mnuTableauDeBord;
    case EntreeEnseignant::ArchiverResultatsClasse: return m_menus.mnuArchiverResultatsClasse;
    }
    return nullptr;
}

// A submenu's entry follows its menu widget, which enabling the main window
// again would switch back on: the menu itself carries the entry's state.
void Tabulo4::setEntreeActive(EntreeEnseignant entree, bool active)
{
    QAction *action = entreeDe(entree);
    // menu<QMenu *>() is non-null only for the two submenu entries, whose QMenu is switched as
    // well as the action.
    if (QMenu *menu = action->menu<QMenu *>())
        menu->setEnabled(active);
    action->setEnabled(active);
}

bool Tabulo4::entreeActive(EntreeEnseignant entree) const
{
    const QAction *action = entreeDe(entree);
    // For a submenu, the state is taken from WA_ForceDisabled, which Qt sets only on an explicit
    // setEnabled(false). It stays set when the main window is enabled again, unlike isEnabled.
    if (const QMenu *menu = action->menu<QMenu *>())
        return !menu->testAttribute(Qt::WA_ForceDisabled);
    return action->isEnabled();
}

void Tabulo4::mnuSons_Click()
{
    // The check mark has already been toggled by the menu.
    m_partie.setSons(m_menus.mnuSons->isChecked());
}

void Tabulo4::mnuReviserErreurs_Click()
{
    // A name the validator refuses has no facts: the practice then asks every
    // table, and its end says the answers could not be stored. Facts that
    // are there but cannot be read would make it ask what the child knows.
    const auto fichier = fichiers::faitsPermis(nomEleve());
    const fichiers::LectureFaits historique = fichier ? fichiers::lireFaits(*fichier) : fichiers::LectureFaits{};
    if (historique.defaut != fichiers::Defaut::Aucun)
        return afficherErreur(m_boites, this, fichiers::messageDefaut(historique.defaut, *fichier));
    // The practice gets the student's name and the stored past answers, and its display changes go
    // through appliquer like any other game event.
    appliquer(m_partie.Reviser(nomEleve().toStdString(), historique.reponses));
}

void Tabulo4::mnuMontrerErreurs_Click()
{
    // The check mark has already been toggled by the menu. Kept for the next
    // run too when the settings file can be written; the run follows the
    // mark either way.
    const bool montrer = m_menus.mnuMontrerErreurs->isChecked();
    reglageMontrerErreurs().ecrire(montrer);
    // The setting is written before the game is told, and what the game sends back is applied to
    // the window.
    appliquer(m_partie.setMontrerErreurs(montrer));
}

} // namespace tabulo
