// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmImportEleves.h"

#include "Dialogue.h"
#include "Style.h"
#include "AccesEnseignant.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace tabulo {

namespace {

using import_eleves::Sort;

// A class list is a few kilobytes; a larger file is no class list.
constexpr qint64 tailleMaximaleListe = 1024 * 1024;

constexpr LigneBouton boutonsImport[] = {
    {"cmdImporter", "&Ajouter à la classe", QRect(360, 6420, 2400, 495),
     "Cliquez ici pour ajouter les noms acceptés à la liste de la classe."},
    {"cmdAnnuler", "A&nnuler", QRect(7920, 6420, 1455, 495), "Cliquez ici pour ne rien ajouter."},
};

QString remarque(const import_eleves::LigneApercu &ligne)
{
    // DejaLa and Double are names that are simply not added. Refuse and AutreClasse are refusals:
    // bilan counts them and montrerApercu shows them in dark red.
    switch (ligne.sort) {
    case Sort::Ajoute:
        return QStringLiteral("Ajouté");
    case Sort::DejaLa:
    case Sort::Double:
        return QStringLiteral("Pas ajouté : ") + ligne.raison;
    case Sort::Refuse:
    case Sort::AutreClasse:
        return QStringLiteral("Refusé : ") + ligne.raison;
    }
    return {};
}

// The list's rows do not wrap by themselves: a long reason is cut into
// lines here, so that it is read whole.
QString enLignes(const QString &texte, qsizetype largeur = 64)
{
    // Greedy wrapping: a word starts a new line when adding it, with its space, would pass
    // largeur. A word longer than largeur stands alone, unbroken. Runs of spaces shrink to one,
    // and an empty text gives one empty line. Example with largeur 10: "un deux trois" gives "un
    // deux", then "trois", since 7+1+5 = 13.
    QStringList lignes;
    QString ligne;
    for (const QString &mot : texte.split(u' ', Qt::SkipEmptyParts)) {
        if (!ligne.isEmpty() && ligne.size() + 1 + mot.size() > largeur) {
            lignes << ligne;
            ligne.clear();
        }
        ligne += (ligne.isEmpty() ? QString() : QStringLiteral(" ")) + mot;
    }
    lignes << ligne;
    return lignes.join(u'\n');
}

QString bilan(const import_eleves::Apercu &apercu, const QString &classe)
{
    const qsizetype ajoutes = apercu.nombreAjoutes();
    qsizetype refuses = 0;
    for (const auto &ligne : apercu.lignes)
        refuses += ligne.sort == Sort::Refuse || ligne.sort == Sort::AutreClasse;
    // Only exactly 1 takes the singular, so no names reads "0 noms seront ajoutés".
    QString texte = ajoutes == 1 ? QStringLiteral("1 nom sera ajouté à la classe %1.").arg(classe)
                                 : QStringLiteral("%1 noms seront ajoutés à la classe %2.").arg(ajoutes).arg(classe);
    if (refuses == 1)
        texte += QStringLiteral(" 1 nom est refusé : corrigez-le dans le fichier, ou ajoutez-le à la main.");
    else if (refuses > 1)
        texte += QStringLiteral(" %1 noms sont refusés : corrigez-les dans le fichier, ou ajoutez-les à la main.")
                     .arg(refuses);
    return texte;
}

} // namespace

QString choisirListeEleves(QWidget *parent)
{
    // The dialog starts in the current directory and offers .csv and .txt first, with all files as
    // a second filter.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Importer une liste d'élèves"), QDir::currentPath(),
                                        QStringLiteral("Listes d'élèves (*.csv *.txt);;Tous les fichiers (*)"));
}

// The file chooser is passed in, so choisirListeEleves or any other function can supply the path.
frmImportEleves::frmImportEleves(FenetreEnseignant &principale, BoitesMessage &boites,
                                 std::function<QString(QWidget *)> choisirFichier)
    : Fenetre(principale, Principale::Desactivee)
    , m_principale(principale)
    , m_boites(boites)
    , m_choisirFichier(std::move(choisirFichier))
{
}

void frmImportEleves::mnuImporterListeEleves()
{
    // The class is fixed by commencerOperationClasse before any file is chosen; an empty result
    // means the operation did not start.
    const auto classe = acces::commencerOperationClasse(m_principale, m_boites, m_principale.widget());
    if (!classe)
        return;
    m_classe = *classe;
    const QString chemin = m_choisirFichier(m_principale.widget());
    // An empty path, from a cancelled chooser, ends it with no message.
    if (chemin.isEmpty())
        return;
    ouvrirFichier(chemin);
}

void frmImportEleves::ouvrirFichier(const QString &chemin)
{
    // When called without mnuImporterListeEleves, the main window's class is the target.
    if (m_classe.isEmpty())
        m_classe = m_principale.classe();
    const QString nom = QDir::toNativeSeparators(chemin);
    QFile fichier(chemin);
    // Every check runs before any member changes, so a file that fails leaves the previous list
    // and preview as they were. Errors are shown over the main window.
    if (!QFileInfo(chemin).isFile() || !fichier.open(QIODevice::ReadOnly)) {
        afficherErreur(m_boites, m_principale.widget(),
                       QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(nom));
        return;
    }
    if (fichier.size() > tailleMaximaleListe) {
        afficherErreur(m_boites, m_principale.widget(),
                       QStringLiteral("Le fichier « %1 » est trop grand pour être une liste d'élèves.").arg(nom));
        return;
    }
    import_eleves::Liste liste = import_eleves::lire(fichier.readAll());
    // A table whose headings are not understood is shown, saying so, rather
    // than every row refused.
    if (liste.eleves.isEmpty() && liste.avertissement.isEmpty()) {
        afficherErreur(m_boites, m_principale.widget(),
                       QStringLiteral("Le fichier « %1 » ne contient aucun nom.").arg(nom));
        return;
    }
    // classeAssortie gives the file's class to preselect for the target class. An empty result
    // leaves the choice to the teacher, and deLaClasse then gives what the preview starts from.
    const QString classeFichier = liste.classeAssortie(m_classe);
    import_eleves::Apercu apercu = import_eleves::preparer(m_classe, liste.deLaClasse(classeFichier));
    // A register that could not be read stops everything, and nothing is kept.
    if (apercu.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, m_principale.widget(), fichiers::messageDefaut(apercu.defaut, apercu.fichier));
        return;
    }
    m_fichier = nom;
    m_liste = std::move(liste);
    m_classeFichier = classeFichier;
    m_apercu = std::move(apercu);
    // Members are set only now, after the preview was built. The window is closed before it is
    // shown again for the new file.
    fermer();
    afficher();
}

void frmImportEleves::choisirClasseFichier(const QString &classeFichier)
{
    // A preview that fails keeps the previous class and preview.
    import_eleves::Apercu apercu = import_eleves::preparer(m_classe, m_liste.deLaClasse(classeFichier));
    if (apercu.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, widget(), fichiers::messageDefaut(apercu.defaut, apercu.fichier));
        return;
    }
    m_classeFichier = classeFichier;
    m_apercu = std::move(apercu);
    // Before the window is built only the members change; chargement shows them later.
    if (!m_lstApercu)
        return;
    // findData returns -1 for a class not in the list, and std::max sends that to index 0, the
    // prompt row.
    m_lstClassesFichier->setCurrentIndex(std::max(0, m_lstClassesFichier->findData(classeFichier)));
    montrerApercu();
}

QWidget *frmImportEleves::construire()
{
    auto *fenetre = new Dialogue(drapeauxFenetreFixe(false));
    fenetre->setObjectName(QStringLiteral("frmImportEleves"));
    fenetre->setFont(police(QStringLiteral("Times New Roman"), 12));
    colorer(fenetre, couleurs::vertPale);
    fixerTaille(fenetre, 9735, 7200);

    m_lblBilan = creerEtiquette(fenetre, QString(), rectTwips(360, 120, 9015, 1080), fenetre->font(), QColor(),
                                couleurs::violet, false, false);
    m_lblBilan->setObjectName(QStringLiteral("lblBilan"));
    m_lblBilan->setWordWrap(true);

    m_lblClasseFichier = creerEtiquette(fenetre, QStringLiteral("Élèves de la classe du fichier :"),
                                        rectTwips(360, 1320, 3000, 375), fenetre->font(), QColor(), couleurs::violet,
                                        false, false);
    m_lblClasseFichier->setObjectName(QStringLiteral("lblClasseFichier"));
    m_lstClassesFichier = new QComboBox(fenetre);
    m_lstClassesFichier->setObjectName(QStringLiteral("lstClassesFichier"));
    m_lstClassesFichier->setGeometry(rectTwips(3420, 1260, 5955, 435));
    m_lstClassesFichier->setToolTip(QStringLiteral("Choisissez ici la classe du fichier dont les élèves seront ajoutés."));
    m_lblClasseFichier->setBuddy(m_lstClassesFichier);
    QObject::connect(m_lstClassesFichier, &QComboBox::currentIndexChanged, fenetre, [this](int indice) {
        // The prompt row holds an empty class name, so choosing it previews deLaClasse of an empty
        // name.
        choisirClasseFichier(m_lstClassesFichier->itemData(indice).toString());
    });

    m_lstApercu = new QTreeWidget(fenetre);
    m_lstApercu->setObjectName(QStringLiteral("lstApercu"));
    m_lstApercu->setGeometry(rectTwips(360, 1320, 9015, 4920));
    m_lstApercu->setHeaderLabels({QStringLiteral("Nom, tel qu'il sera gardé"), QStringLiteral("Remarque")});
    m_lstApercu->setRootIsDecorated(false);
    // Every reason read whole, over as many lines as it needs.
    m_lstApercu->setWordWrap(true);
    m_lstApercu->setTextElideMode(Qt::ElideNone);
    m_lstApercu->header()->setStretchLastSection(true);
    m_lstApercu->setColumnWidth(0, twips(2700));
    colorer(m_lstApercu, fondSysteme());

    const QFont gras = police(QStringLiteral("Times New Roman"), 12, true);
    m_cmdImporter = creerBouton(fenetre, boutonsImport[0], gras);
    QPushButton *cmdAnnuler = creerBouton(fenetre, boutonsImport[1], gras);
    fenetre->setBoutonAnnulation(cmdAnnuler);
    QObject::connect(m_cmdImporter, &QPushButton::clicked, fenetre, [this] { cmdImporter_Click(); });
    QObject::connect(cmdAnnuler, &QPushButton::clicked, fenetre, [this] { cmdAnnuler_Click(); });
    QWidget::setTabOrder(m_lstClassesFichier, m_lstApercu);
    QWidget::setTabOrder(m_lstApercu, m_cmdImporter);
    QWidget::setTabOrder(m_cmdImporter, cmdAnnuler);
    return fenetre;
}

void frmImportEleves::chargement()
{
    widget()->setWindowTitle(QStringLiteral("Importer une liste d'élèves     ") + m_classe);
    // The class row only for a list of several classes.
    const bool classes = !m_liste.classes.isEmpty();
    m_lblClasseFichier->setVisible(classes);
    m_lstClassesFichier->setVisible(classes);
    // A one-class list hides the class row, and the preview takes its place.
    m_lstApercu->setGeometry(classes ? rectTwips(360, 1860, 9015, 4380) : rectTwips(360, 1320, 9015, 4920));
    {
        // While the blocker holds, filling the box cannot call choisirClasseFichier for each item
        // added.
        const QSignalBlocker remplissage(m_lstClassesFichier);
        m_lstClassesFichier->addItem(QStringLiteral("(choisissez une classe)"), QString());
        for (const QString &classe : std::as_const(m_liste.classes))
            m_lstClassesFichier->addItem(classe, classe);
        m_lstClassesFichier->setCurrentIndex(std::max(0, m_lstClassesFichier->findData(m_classeFichier)));
    }
    montrerApercu();
    // The focus goes to the class box while a class of a several-class file is still to be chosen,
    // otherwise to the import button.
    if (classes && m_classeFichier.isEmpty())
        m_lstClassesFichier->setFocus();
    else
        m_cmdImporter->setFocus();
}

void frmImportEleves::montrerApercu()
{
    m_lstApercu->clear();
    // The cell shows the remark wrapped by enLignes, and the tooltip shows it on one line.
    for (const import_eleves::LigneApercu &ligne : std::as_const(m_apercu.lignes)) {
        auto *element = new QTreeWidgetItem(m_lstApercu, {ligne.nom, enLignes(remarque(ligne))});
        element->setToolTip(1, remarque(ligne));
        if (ligne.sort == Sort::Refuse || ligne.sort == Sort::AutreClasse)
            element->setForeground(1, couleurs::rougeFonce);
    }
    m_lstApercu->scrollToTop();
    QString texte = QStringLiteral("Fichier « %1 ». ").arg(m_fichier);
    // Only one message is shown: a warning from the reading comes first, then the request to
    // choose a class, and only after those the count of names added and refused.
    if (!m_liste.avertissement.isEmpty())
        texte += m_liste.avertissement;
    else if (!m_liste.classes.isEmpty() && m_classeFichier.isEmpty())
        texte += QStringLiteral("Il donne les élèves de %1 classes : choisissez celle dont les élèves seront "
                                "ajoutés à la classe %2.")
                     .arg(m_liste.classes.size())
                     .arg(m_classe);
    else {
        texte += bilan(m_apercu, m_classe);
        if (!m_liste.classes.isEmpty())
            texte += QStringLiteral(" Seuls les élèves de « %1 » sont montrés, sur les %2 du fichier.")
                         .arg(m_classeFichier)
                         .arg(m_liste.eleves.size());
    }
    m_lblBilan->setText(texte);
    // The import button is live only when at least one name would be added.
    m_cmdImporter->setEnabled(m_apercu.nombreAjoutes() > 0);
}

void frmImportEleves::cmdImporter_Click()
{
    // Only the names the preview marked for adding are written.
    const import_eleves::Issue issue = import_eleves::importer(m_classe, m_apercu.ajoutes());
    // On failure the window stays open and the message says that no name was added.
    if (issue.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, widget(),
                       fichiers::messageDefaut(issue.defaut, fichiers::registreEleves(m_classe))
                           + QStringLiteral(" Aucun nom n'a été ajouté."));
        return;
    }
    fermer();
    // The count comes from what importer reports, and the message is shown over the main window
    // once the dialog has closed.
    m_boites.afficher(m_principale.widget(), StyleMessage::Avis,
                      issue.ajoutes == 1
                          ? QStringLiteral("1 élève a été ajouté à la classe %1.").arg(m_classe)
                          : QStringLiteral("%1 élèves ont été ajoutés à la classe %2.").arg(issue.ajoutes).arg(m_classe),
                      QStringLiteral("Tabulo Tables de multiplication"));
}

} // namespace tabulo
