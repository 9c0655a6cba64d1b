// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the game's displays, the answer buttons and their rays,
// the table list, the clock and the menu bar from which every other window
// is reached. It owns the game: each of its handlers hands its event to the
// game's rules and applies, in order, the display changes they return; it
// adds no rule of its own.

#include "FenetreEnseignant.h"
#include "Partie.h"
#include "Peripheriques.h"
#include "PremiereImage.h"
#include "SauvegardeDeFond.h"
#include "SauvegardePartie.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tabulo {

class Fenetre;
class TableReference;
class Enseignant;
class Impression;
class frmProgression;
class ExportClasse;
class frmTableauDeBord;
class ArchiveClasse;
class frmImportEleves;
class frmRenommer;
class frmEntChoixNomElev;
class frmEntreeChoixClasse;
class frmApropos;
class frmBravo;
class frmFin;
class ZoneJeu;
class ListeTables;
class Annonce;
class OptionsAffichage;

// The outside world of the main window.
struct PeripheriquesTabulo4
{
    BoitesMessage &boites;
    Sons &sons;
    std::unique_ptr<SourceHasard> hasard;
    std::unique_ptr<SourceDate> date;
    // Ends the program; empty means the application's event loop is left.
    std::function<void()> terminer = {};
    // Empty means the system's printer (a PDF file when there is none).
    std::unique_ptr<Imprimante> imprimante = {};
    // Times the answers; empty means the system's monotonic clock.
    std::unique_ptr<SourceTemps> temps = {};
    // Stores each finished game; empty means the data files of the working
    // directory.
    std::unique_ptr<SauvegardePartie> sauvegarde = {};
    // Reads the game aloud for "Lire à voix haute"; null means no voice on
    // this computer, which the entry then says.
    Voix *voix = nullptr;
    // Run once the window's widgets are made, before its first text is
    // measured: main() waits there for the fonts read on another thread.
    std::function<void()> avantMesures = {};
    // Makes the image of the window's first frame as soon as its size is
    // known, and brings it into memory while the rest of the window is made
    // (see PreparationPremiereImage): for the window main() shows.
    bool preparerPremiereImage = false;
};

class Tabulo4 : public QMainWindow, public FenetreEnseignant
{
public:
    // Builds the window and runs its load step, the default student
    // included, so that it is ready before it is first shown.
    explicit Tabulo4(PeripheriquesTabulo4 peripheriques, QWidget *parent = nullptr);
    ~Tabulo4() override;

    // Its fixed size, menu bar included, in logical pixels, before it is
    // made: what the screen must hold.
    static QSize tailleAttendue();
    // The largest of the program's windows, this one included, in logical
    // pixels: the scale is chosen for it, so that every window fits.
    static QSize plusGrandeFenetre();

    // FenetrePrincipale
    QWidget *widget() override { return this; }
    void setActive(bool active) override;
    QString classe() const override;
    void setClasse(const QString &classe) override;
    QString eleveAffiche() const override;
    void setEleveAffiche(const QString &eleve) override;
    void setListeTablesActive(bool active) override;
    void setChoixTableVisible(bool visible) override;
    void effacerAffichagePartie() override;
    void remettreJouer() override;
    void oublierEleveSupprime(const QString &eleve) override;
    void setEntreeActive(EntreeEnseignant entree, bool active) override;
    bool entreeActive(EntreeEnseignant entree) const override;

    // The name under which the next game is stored: the student dialog's
    // NomEleve.
    QString nomEleve() const;
    void setNomEleve(const QString &nom);

    // The ticks of the four timers; a test may step them by hand.
    void Rayon_Timer();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

protected:
    void closeEvent(QCloseEvent *evenement) override;

private:
    struct Menus
    {
        QAction *mnuSons = nullptr;
        QAction *mnuQuitter = nullptr;
        QAction *mnuEntChoixClasse = nullptr;
        QAction *mnuEntChoixNomElev = nullptr;
        QAction *mnuLectResultElevChoisi = nullptr;
        QAction *mnuImpResultElevChoisi = nullptr;
        QAction *mnuResultatsEleves = nullptr; // submenu
        std::array<QAction *, 10> mnuResTable{}; // 2..9
        QAction *mnuImpResultatsEleves = nullptr; // submenu
        std::array<QAction *, 10> mnuImpTable{}; // 2..9
        QAction *mnuSupResultElevChoisi = nullptr;
        QAction *mnuSuppResultatsEleves = nullptr;
        QAction *mnuProgressionElevChoisi = nullptr;
        QAction *mnuExporterResultatsClasse = nullptr;
        QAction *mnuTableauDeBord = nullptr;
        QAction *mnuArchiverResultatsClasse = nullptr;
        QAction *mnuImporterListeEleves = nullptr;
        QAction *mnuRenommerEleve = nullptr;
        QAction *mnuRenommerClasse = nullptr;
        std::array<QAction *, 10> mnuTable{}; // 2..9
        QAction *mnuEleveDefaut = nullptr;
        QAction *mnuEnleverEleveDefaut = nullptr;
        QAction *mnuReviserErreurs = nullptr;
        QAction *mnuMontrerErreurs = nullptr; // checkable
        QAction *mnuMotDePasse = nullptr;
        QAction *mnuChangerMotDePasse = nullptr;
        QAction *mnuAPropos = nullptr;
    };

    void construireControles();
    void construireMenus();
    void connecterMenus();
    void Form_Load();
    void chargerEleveDefaut();

    void ListeTables_Click(int rangee);
    void cmdJouer_Click();
    void cmdNombre_Click(int N);
    void mnuSons_Click();
    // False when the child chose to stay in the running game.
    bool quitter();
    void mnuReviserErreurs_Click();
    void mnuMontrerErreurs_Click();

    void appliquer(const Changements &changements);
    // A finished game handed to the storing thread. What could not be
    // stored, when that was known within a moment; otherwise the wait
    // cursor, then the line of attenteDossier, until it is known.
    QString enregistrer(const Changements &changements);
    void finEnregistrementDiffere(const QString &perdu);
    // The control a display change names; null for one of another kind.
    QLabel *etiquette(Controle controle) const;
    QPushButton *boutonDe(Controle controle, int indice) const;
    QWidget *widgetDe(Controle controle, int indice) const;
    QTimer *minuterieDe(Controle controle) const;
    QAction *entreeDe(Controle controle, int indice) const;
    QAction *entreeDe(EntreeEnseignant entree) const;
    Fenetre *fenetreDe(Controle controle, int indice) const;

    BoitesMessage &m_boites;
    Sons &m_sons;
    // The reward and end windows' clips, after what is being read aloud.
    std::unique_ptr<Sons> m_sonsRecompense;
    std::function<void()> m_terminer;
    Partie m_partie;

    QPointer<QWidget> m_focusAvantDesactivation;
    ZoneJeu *m_zone = nullptr;
    QWidget *m_question = nullptr;
    Annonce *m_annonce = nullptr;
    // The controls of the layout, by their Controle.
    std::array<QLabel *, nombreControles> m_etiquettes{};
    std::array<QProgressBar *, nombreControles> m_jauges{};
    ListeTables *m_ListeTables = nullptr;
    QPushButton *m_cmdJouer = nullptr;
    QPushButton *m_cmdQuitter = nullptr;
    std::array<QPushButton *, 6> m_cmdNombre{}; // 1..5
    QTimer *m_Rayon = nullptr;
    QTimer *m_Timer1 = nullptr;
    QTimer *m_Timer2 = nullptr;
    QTimer *m_Timer3 = nullptr;
    Menus m_menus;
    // "Grand écran", "Lire à voix haute" and F11.
    OptionsAffichage *m_affichage = nullptr;
    // A member, so gone before the window whose image it prepares.
    std::unique_ptr<PreparationPremiereImage> m_premiereImage;
    // The game as the window last showed it: one that ends under a box makes
    // that box close.
    bool m_partieEnCoursAffichee = false;

    std::array<TableReference *, 10> m_tables{}; // 2..9
    frmApropos *m_apropos = nullptr;
    frmBravo *m_bravo = nullptr;
    frmFin *m_fin = nullptr;
    std::unique_ptr<Enseignant> m_enseignant;
    std::unique_ptr<Imprimante> m_imprimante;
    std::unique_ptr<SauvegardePartie> m_sauvegarde;
    // After m_sauvegarde, which it uses, and gone before it: waits for the
    // games still being stored.
    std::unique_ptr<SauvegardeDeFond> m_sauvegardeDeFond;
    // Games whose storing outlasted the moment the window waits for it.
    int m_enregistrementsDifferes = 0;
    // The line that says the class folder does not answer yet, shown once
    // such a game has waited a few seconds.
    QLabel *m_lblAttenteDossier = nullptr;
    QTimer *m_minuterieAttenteDossier = nullptr;
    std::unique_ptr<Impression> m_impression;
    std::unique_ptr<frmProgression> m_frmProgression;
    std::unique_ptr<ExportClasse> m_exportClasse;
    std::unique_ptr<frmTableauDeBord> m_frmTableauDeBord;
    std::unique_ptr<ArchiveClasse> m_archiveClasse;
    std::unique_ptr<frmImportEleves> m_frmImportEleves;
    std::unique_ptr<frmRenommer> m_frmRenommer;
    // The student dialog first: the class dialog closes it and goes first.
    std::unique_ptr<frmEntChoixNomElev> m_frmEntChoixNomElev;
    std::unique_ptr<frmEntreeChoixClasse> m_frmEntreeChoixClasse;
};

} // namespace tabulo
