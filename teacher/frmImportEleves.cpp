#include "frmImportEleves.h"

#include "Dialogue.h"
#include "Style.h"
#include "AccesEnseignant.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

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
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Importer une liste d'élèves"), QDir::currentPath(),
                                        QStringLiteral("Listes d'élèves (*.csv *.txt);;Tous les fichiers (*)"));
}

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
    const auto classe = acces::commencerOperationClasse(m_principale, m_boites, m_principale.widget());
    if (!classe)
        return;
    m_classe = *classe;
    const QString chemin = m_choisirFichier(m_principale.widget());
    if (chemin.isEmpty())
        return;
    ouvrirFichier(chemin);
}

void frmImportEleves::ouvrirFichier(const QString &chemin)
{
    if (m_classe.isEmpty())
        m_classe = m_principale.classe();
    const QString nom = QDir::toNativeSeparators(chemin);
    QFile fichier(chemin);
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
    const QStringList noms = import_eleves::lireNoms(fichier.readAll());
    if (noms.isEmpty()) {
        afficherErreur(m_boites, m_principale.widget(),
                       QStringLiteral("Le fichier « %1 » ne contient aucun nom.").arg(nom));
        return;
    }
    import_eleves::Apercu apercu = import_eleves::preparer(m_classe, noms);
    if (apercu.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, m_principale.widget(), fichiers::messageDefaut(apercu.defaut, apercu.fichier));
        return;
    }
    m_fichier = nom;
    m_apercu = std::move(apercu);
    fermer();
    afficher();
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
    QWidget::setTabOrder(m_lstApercu, m_cmdImporter);
    QWidget::setTabOrder(m_cmdImporter, cmdAnnuler);
    return fenetre;
}

void frmImportEleves::chargement()
{
    widget()->setWindowTitle(QStringLiteral("Importer une liste d'élèves     ") + m_classe);
    for (const import_eleves::LigneApercu &ligne : std::as_const(m_apercu.lignes)) {
        auto *element = new QTreeWidgetItem(m_lstApercu, {ligne.nom, enLignes(remarque(ligne))});
        element->setToolTip(1, remarque(ligne));
        if (ligne.sort == Sort::Refuse || ligne.sort == Sort::AutreClasse)
            element->setForeground(1, couleurs::rougeFonce);
    }
    m_lblBilan->setText(QStringLiteral("Fichier « %1 ». ").arg(m_fichier) + bilan(m_apercu, m_classe));
    m_cmdImporter->setEnabled(m_apercu.nombreAjoutes() > 0);
    m_cmdImporter->setFocus();
}

void frmImportEleves::cmdImporter_Click()
{
    const import_eleves::Issue issue = import_eleves::importer(m_classe, m_apercu.ajoutes());
    if (issue.defaut != fichiers::Defaut::Aucun) {
        afficherErreur(m_boites, widget(),
                       fichiers::messageDefaut(issue.defaut, fichiers::registreEleves(m_classe))
                           + QStringLiteral(" Aucun nom n'a été ajouté."));
        return;
    }
    fermer();
    m_boites.afficher(m_principale.widget(), StyleMessage::Avis,
                      issue.ajoutes == 1
                          ? QStringLiteral("1 élève a été ajouté à la classe %1.").arg(m_classe)
                          : QStringLiteral("%1 élèves ont été ajoutés à la classe %2.").arg(issue.ajoutes).arg(m_classe),
                      QStringLiteral("Tabulo Tables de multiplication"));
}

} // namespace tabulo
