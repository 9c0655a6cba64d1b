#include "Tabulo4.h"

#include "Apropos.h"
#include "Ecran.h"
#include "EleveDefaut.h"
#include "Enseignant.h"
#include "EntChoixNomElev.h"
#include "EntreeChoixClasse.h"
#include "ArchiveClasse.h"
#include "ExportClasse.h"
#include "TableauDeBord.h"
#include "FichierFaits.h"
#include "FichiersDonnees.h"
#include "ImprimanteDifferee.h"
#include "Impression.h"
#include "Progression.h"
#include "Reglage.h"
#include "Style.h"
#include "TableReference.h"
#include "TexteAjuste.h"
#include "frmBravo.h"
#include "frmFin.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QSignalBlocker>
#include <QTimer>

#include <optional>
#include <utility>

namespace tabulo {

// The client area; the rays are drawn on it, under the controls, which they
// never cross.
class ZoneJeu : public QWidget
{
public:
    struct Rayon
    {
        QLine ligne;
        QColor couleur;
        bool visible = true;
    };

    // Navy on #80FFFF: 13.5 to 1.
    static constexpr QColor couleurCadreFocus{0x00, 0x00, 0x80};
    static constexpr int epaisseurCadre = 3;

    explicit ZoneJeu(QWidget *parent) : QWidget(parent) {}

    Rayon &rayon(int L) { return m_rayons.at(L); }
    void setRayonVisible(int L, bool visible)
    {
        m_rayons.at(L).visible = visible;
        update();
    }
    void setCouleurRayon(int L, QColor couleur)
    {
        m_rayons.at(L).couleur = couleur;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter peintre(this);
        for (int L = 1; L <= 5; ++L) {
            const Rayon &r = m_rayons.at(L);
            if (!r.visible)
                continue;
            QPen plume(r.couleur, 2);
            plume.setCapStyle(Qt::FlatCap);
            peintre.setPen(plume);
            peintre.drawLine(r.ligne);
        }
        // The control that has the keyboard wears a frame a child sees on
        // the cyan window, around it and a pixel away from it; the style's
        // own dotted line is too faint. The controls stand far enough apart
        // for it.
        const QWidget *cible = QApplication::focusWidget();
        if (cible && cible->parentWidget() == this && cible->isVisible()) {
            QPainterPath cadre;
            cadre.addRect(cible->geometry().adjusted(-1 - epaisseurCadre, -1 - epaisseurCadre, 1 + epaisseurCadre,
                                                     1 + epaisseurCadre));
            cadre.addRect(cible->geometry().adjusted(-1, -1, 1, 1));
            peintre.fillPath(cadre, couleurCadreFocus);
        }
    }

private:
    std::array<Rayon, 6> m_rayons{}; // 1..5
};

// A click on the item already chosen changes no selection and yet chooses
// that table again; a click on another item, or an arrow key, chooses once.
class ListeTables : public QListWidget
{
public:
    explicit ListeTables(QWidget *parent) : QListWidget(parent)
    {
        connect(this, &QListWidget::currentRowChanged, this, [this](int rangee) {
            if (rangee >= 0 && choisie)
                choisie(rangee);
        });
    }

    std::function<void(int)> choisie;
    // The letters of every item, from their baseline, in the list's font.
    QRect encre() const { return m_encre; }

    // Every table whole in the box as laid out, without a scroll bar: the
    // rows share its height evenly, and the text takes the largest size
    // whose letters, from the top of "T" to the foot of "p", fit a row. The
    // rows are too low for the font's own line height, so the text is
    // placed by its letters (DelegueTables).
    void ajusterLignes()
    {
        const int cadre = frameWidth();
        const int hauteurLigne = (height() - 2 * cadre) / std::max(1, count());
        const int largeur = width() - 2 * cadre
                          - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
        QFont police = font();
        for (int pixels = QFontInfo(police).pixelSize(); pixels > 6; --pixels) {
            police.setPixelSize(pixels);
            const QFontMetrics mesures(police);
            QRect encre;
            int plusLarge = 0;
            for (int i = 0; i < count(); ++i) {
                encre |= mesures.tightBoundingRect(item(i)->text());
                plusLarge = std::max(plusLarge, mesures.horizontalAdvance(item(i)->text()));
            }
            m_encre = encre;
            if (encre.height() <= hauteurLigne && plusLarge <= largeur)
                break;
        }
        setFont(police);
        setUniformItemSizes(true);
        for (int i = 0; i < count(); ++i)
            item(i)->setSizeHint(QSize(largeur, hauteurLigne));
    }

protected:
    // Taking the focus with no table chosen chooses none: the view would make
    // the first item current, which reports a change, though nothing is
    // selected. With no current item the first arrow key selects table 2.
    void focusInEvent(QFocusEvent *evenement) override
    {
        if (currentRow() >= 0) {
            QListWidget::focusInEvent(evenement);
            return;
        }
        const QSignalBlocker silence(this);
        QListWidget::focusInEvent(evenement);
        setCurrentRow(-1);
    }

    void mousePressEvent(QMouseEvent *evenement) override
    {
        const int avant = currentRow();
        QListWidget::mousePressEvent(evenement);
        const QModelIndex index = indexAt(evenement->position().toPoint());
        if (index.isValid() && avant >= 0 && index.row() == avant && currentRow() == avant && choisie)
            choisie(avant);
    }

private:
    QRect m_encre;
};

// Draws a table's row as the style does, its text centred by its letters.
class DelegueTables : public QStyledItemDelegate
{
public:
    explicit DelegueTables(ListeTables *liste) : QStyledItemDelegate(liste), m_liste(liste) {}

    void paint(QPainter *peintre, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem vue = option;
        initStyleOption(&vue, index);
        const QString texte = vue.text;
        vue.text.clear();
        m_liste->style()->drawControl(QStyle::CE_ItemViewItem, &vue, peintre, m_liste);

        const QRect encre = m_liste->encre();
        const int marge = m_liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_liste) + 1;
        const int ligneDeBase = vue.rect.top() + (vue.rect.height() - encre.height()) / 2 - encre.top();
        const QPalette::ColorGroup groupe = vue.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QPalette::ColorRole role = vue.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        peintre->save();
        peintre->setFont(vue.font);
        peintre->setPen(vue.palette.color(groupe, role));
        peintre->drawText(QPoint(vue.rect.left() + marge, ligneDeBase), texte);
        peintre->restore();
    }

private:
    ListeTables *m_liste;
};

// What a screen reader is told as the game goes ("Juste !", "Faux", the
// next question): a widget of one pixel, drawn by no one, shown again with
// each message, which a screen reader speaks as a notification.
class Annonce : public QWidget
{
public:
    explicit Annonce(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Annonce"));
        setGeometry(0, 0, 1, 1);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void annoncer(const QString &message)
    {
        setAccessibleName(message);
        hide();
        show();
    }
};

// The four boxes of the question, "7", "X", "8", "=", which a screen reader
// finds as one group named by the whole question, "7 fois 8".
class GroupeQuestion : public QWidget
{
public:
    using QWidget::QWidget;
};

// A menu bar entry whose menu is described ("MDP", "?"): a screen reader
// tells the description with the entry itself, which Qt's own menu entries
// do not report. Otherwise it behaves as Qt's: named by its caption, its
// menu as its one child, opened by its one action.
class EntreeMenuDecrite : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    EntreeMenuDecrite(QMenuBar *barre, QAction *action) : m_barre(barre), m_action(action) {}

    bool isValid() const override { return m_barre && m_action && m_action->menu(); }
    QObject *object() const override { return m_action; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_barre); }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(m_action->menu()) : nullptr;
    }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface *enfant) const override
    {
        return enfant && enfant->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        QString legende = m_action->text();
        const qsizetype esperluette = legende.indexOf(u'&');
        switch (t) {
        case QAccessible::Name: return legende.remove(u'&');
        case QAccessible::Description: return m_action->menu()->accessibleDescription();
        case QAccessible::Accelerator:
            return esperluette >= 0 && esperluette + 1 < legende.size()
                     ? QStringLiteral("Alt+") + legende.at(esperluette + 1).toUpper()
                     : QString();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        return m_barre->actionGeometry(m_action).translated(m_barre->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State etat;
        etat.invisible = !m_barre->isVisible() || !m_action->isVisible();
        etat.focused = m_barre->activeAction() == m_action;
        etat.disabled = !m_action->isEnabled();
        return etat;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString &nom) override
    {
        if (nom == showMenuAction() && m_action->isEnabled())
            m_action->menu()->isVisible() ? m_action->menu()->hide() : m_barre->setActiveAction(m_action);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QMenuBar> m_barre;
    QPointer<QAction> m_action;
};

QAccessibleInterface *accessibleTabulo4(const QString &, QObject *objet)
{
    if (auto *action = qobject_cast<QAction *>(objet); action && action->menu()
        && !action->menu()->accessibleDescription().isEmpty()) {
        for (QObject *associe : action->associatedObjects())
            if (auto *barre = qobject_cast<QMenuBar *>(associe))
                return new EntreeMenuDecrite(barre, action);
    }
    if (auto *annonce = dynamic_cast<Annonce *>(objet))
        return new QAccessibleWidget(annonce, QAccessible::Notification);
    if (auto *question = dynamic_cast<GroupeQuestion *>(objet))
        return new QAccessibleWidget(question, QAccessible::Grouping);
    return nullptr;
}

namespace {

constexpr int systeme = -1; // the toolkit's own colour

enum class Sorte { Etiquette, Bouton, Liste, Jauge, JaugeVerticale };

// One control of the window as disposition[] lays it out. Positions and sizes
// in twips. The window keeps the control under its Controle (and, for the
// answer buttons, their index), which the rules' display changes name.
struct DescriptionControle
{
    const char *nom;
    Controle controle;
    int indice;
    Sorte sorte;
    int gauche, haut, largeur, hauteur;
    int fond, texte; // 0xRRGGBB or système
    const char *police;
    double points;
    bool gras, italique;
    const char *legende; // UTF-8
    bool encadree, centree;
    int maximum; // gauges
};

constexpr const char *TNR = "Times New Roman";
constexpr const char *MSS = "MS Sans Serif";
constexpr const char *ARIAL = "Arial";

// In creation order, which is also the drawing order: lblResultFaux comes
// after lblChoixResultat so that it covers it when both are shown.
const DescriptionControle disposition[] = {
    {"lblNomEleve", Controle::lblNomEleve, 0, Sorte::Etiquette,
     480, 360, 5655, 495, 0xC0FFC0, 0xC00000, TNR, 20.25, true, false, "", true, false, 0},
    {"lblChangElev", Controle::lblChangElev, 0, Sorte::Etiquette,
     6600, 360, 4815, 495, 0xC0FFFF, 0x000000, TNR, 11.25, true, false,
     "Pour changer de classe ou de joueur, clique sur le menu Elèves et clique sur l'option choisie.", false, false, 0},
    {"lblChoixTable", Controle::lblChoixTable, 0, Sorte::Etiquette,
     1200, 1200, 4215, 495, 0xC0FFFF, 0x0000FF, MSS, 9.75, true, false,
     "Choisis la table de multiplication ci-dessous puis clique sur Jouer.", false, true, 0},
    {"lblClasse", Controle::lblClasse, 0, Sorte::Etiquette,
     480, 2280, 1455, 495, 0xFFE0C0, systeme, TNR, 18.75, true, false, "", true, true, 0},
    {"ListeTables", Controle::ListeTables, 0, Sorte::Liste,
     2280, 2040, 2895, 1260, systeme, systeme, MSS, 9.75, false, false, "", false, false, 0},
    {"cmdJouer", Controle::cmdJouer, 0, Sorte::Bouton,
     480, 3840, 1455, 495, systeme, systeme, TNR, 18, true, false, "&Jouer", false, false, 0},
    {"lblNombreA", Controle::lblNombreA, 0, Sorte::Etiquette,
     2280, 3840, 645, 525, 0x80FF80, 0x0000C0, TNR, 20.25, true, false, "", true, true, 0},
    {"lblSigne", Controle::lblSigne, 0, Sorte::Etiquette,
     3120, 3840, 645, 525, 0xFFE0C0, 0x000000, ARIAL, 20.25, true, false, "X", true, true, 0},
    {"lblNombreB", Controle::lblNombreB, 0, Sorte::Etiquette,
     3960, 3840, 645, 525, 0xFFFFC0, 0x0000C0, TNR, 20.25, true, false, "", true, true, 0},
    {"lblEgal", Controle::lblEgal, 0, Sorte::Etiquette,
     4800, 3840, 645, 525, 0xFFE0C0, 0x000000, TNR, 20.25, true, false, "=", true, true, 0},
    {"cmdNombre1", Controle::cmdNombre, 1, Sorte::Bouton,
     6960, 1440, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre2", Controle::cmdNombre, 2, Sorte::Bouton,
     6960, 2640, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre3", Controle::cmdNombre, 3, Sorte::Bouton,
     6960, 3840, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre4", Controle::cmdNombre, 4, Sorte::Bouton,
     6960, 5040, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"cmdNombre5", Controle::cmdNombre, 5, Sorte::Bouton,
     6960, 6240, 1335, 495, systeme, systeme, MSS, 13.5, true, false, "", false, false, 0},
    {"lblChoixResultat", Controle::lblChoixResultat, 0, Sorte::Etiquette,
     8880, 3600, 1215, 975, 0xC0FFFF, 0x0000FF, MSS, 12, true, false,
     "Choisis ton résultat.", false, true, 0},
    {"lblResultFaux", Controle::lblResultFaux, 0, Sorte::Etiquette,
     8760, 3360, 1455, 1455, 0xC0FFFF, 0xC00000, MSS, 13.5, false, false,
     "FAUX ! Clique sur un autre nombre.", false, true, 0},
    {"NbRepJustes", Controle::NbRepJustes, 0, Sorte::Etiquette,
     480, 5040, 2895, 375, 0xFFE0C0, 0x008000, TNR, 12, true, false,
     "Nombre de réponses justes :", false, false, 0},
    {"ProgressBar1", Controle::ProgressBar1, 0, Sorte::Jauge,
     480, 5520, 2775, 255, systeme, systeme, nullptr, 0, false, false, "", false, false, 20},
    {"RepJ", Controle::RepJ, 0, Sorte::Etiquette,
     3600, 5280, 735, 495, 0xC0FFC0, 0x0000C0, TNR, 20.25, false, false, "", true, true, 0},
    {"Label1", Controle::Label1, 0, Sorte::Etiquette, 480, 6240, 2895, 375, 0xFFE0C0, 0xC000C0, TNR, 12, true, false,
     "Nombre total de réponses :", false, true, 0},
    {"ProgressBar2", Controle::ProgressBar2, 0, Sorte::Jauge,
     480, 6720, 2775, 255, systeme, systeme, nullptr, 0, false, false, "", false, false, 20},
    {"TotalRep", Controle::TotalRep, 0, Sorte::Etiquette,
     3600, 6480, 735, 495, 0xFFC0FF, 0x000000, TNR, 20.25, false, false, "", true, true, 0},
    {"ProgressBar3", Controle::ProgressBar3, 0, Sorte::JaugeVerticale,
     10680, 2400, 735, 3375, systeme, systeme, nullptr, 0, false, false, "", false, false, 150},
    {"lblNbMin", Controle::lblNbMin, 0, Sorte::Etiquette,
     8880, 6600, 375, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "", true, true, 0},
    {"lblmin", Controle::lblmin, 0, Sorte::Etiquette,
     9360, 6600, 615, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "min", false, true, 0},
    {"lblNbS", Controle::lblNbS, 0, Sorte::Etiquette,
     10320, 6600, 615, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "", true, true, 0},
    {"lbls", Controle::lbls, 0, Sorte::Etiquette,
     11040, 6600, 375, 375, 0xC0C0C0, systeme, TNR, 15.75, false, false, "s", false, true, 0},
    {"lblBilan", Controle::lblBilan, 0, Sorte::Etiquette,
     480, 7500, 1095, 375, 0xC0C0C0, 0xC00000, TNR, 15.75, true, false, "Bilan :", false, true, 0},
    {"ProgressBar4", Controle::ProgressBar4, 0, Sorte::Jauge,
     2040, 7440, 4695, 495, systeme, systeme, nullptr, 0, false, false, "", false, false, 100},
    {"lblBil", Controle::lblBil, 0, Sorte::Etiquette,
     7200, 7440, 735, 495, 0xC0C0C0, 0xC00000, TNR, 20.25, true, false, "", true, true, 0},
    {"lblsur100", Controle::lblsur100, 0, Sorte::Etiquette,
     8280, 7500, 975, 375, 0xC0C0C0, systeme, TNR, 12, true, true, "sur 100", false, true, 0},
    {"lblARevoir", Controle::lblARevoir, 0, Sorte::Etiquette,
     8520, 1080, 2040, 2160, 0xFFFFC0, 0xC00000, MSS, 9.75, true, false, "", true, false, 0},
    {"cmdQuitter", Controle::cmdQuitter, 0, Sorte::Bouton,
     9720, 7440, 1695, 495, systeme, systeme, TNR, 18, true, false, "&Quitter", false, false, 0},
};

struct Infobulle
{
    Controle controle;
    int indice;
    const char *texte;
};

const Infobulle infobulles[] = {
    {Controle::cmdJouer, 0, "Cliquer ici pour commencer le jeu"},
    {Controle::ListeTables, 0, "Clique sur la table que tu as choisie."},
    {Controle::cmdNombre, 1, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::cmdNombre, 2, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::cmdNombre, 3, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::cmdNombre, 4, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::cmdNombre, 5, "Clique ici si tu penses que c'est le bon résultat."},
    {Controle::lblNombreA, 0, "Clique ici pour changer de nombre."},
};

// The rays, from just right of the "=" box to just left of each button.
struct Segment
{
    int x1, y1, x2, y2;
};
const Segment rayons[6] = {
    {}, {5520, 3840, 6840, 1680}, {5520, 3960, 6840, 2880}, {5520, 4080, 6840, 4080},
    {5520, 4200, 6840, 5280}, {5520, 4320, 6840, 6480},
};

// The colour the rays are drawn in until the load step paints them.
constexpr QRgb couleurAvantChargement = 0xC000C0;

const QString messageNonEnregistre = QStringLiteral("Le résultat de la partie n'a pas pu être enregistré.");
const QString messageQuitter = QStringLiteral("Veux-tu vraiment quitter ? La partie en cours sera perdue.");
const QString messageFaitsNonEnregistres = QStringLiteral("Les réponses de la partie n'ont pas pu être enregistrées.");
const QString messageRienEnregistre =
    QStringLiteral("Le résultat de la partie et ses réponses n'ont pas pu être enregistrés.");

// On for a new user: the list helps; a teacher who finds it in the way
// switches it off once for the classroom's machine.
const Reglage<bool> &reglageMontrerErreurs()
{
    static const Reglage<bool> reglage(QStringLiteral("partie/montrerErreurs"), true);
    return reglage;
}

// The question's place: from lblNombreA to lblEgal.
constexpr int questionGauche = 2280, questionHaut = 3840, questionLargeur = 4800 + 645 - 2280, questionHauteur = 525;

bool dansLaQuestion(Controle c)
{
    return c == Controle::lblNombreA || c == Controle::lblSigne || c == Controle::lblNombreB || c == Controle::lblEgal;
}

// "X" and "=" never react and look greyed, in a grey that still reads on
// their peach: 5.5 to 1 on #FFE0C0.
constexpr QRgb grisDesactive = 0x5A5A5A;

// What a screen reader calls the controls whose caption alone says little.
struct NomAccessible
{
    Controle controle;
    const char *nom;
};
const NomAccessible nomsAccessibles[] = {
    {Controle::ListeTables, "Tables de multiplication"},
    {Controle::lblSigne, "fois"},
    {Controle::lblEgal, "égale"},
    {Controle::ProgressBar1, "Nombre de réponses justes"},
    {Controle::ProgressBar2, "Nombre total de réponses"},
    {Controle::ProgressBar3, "Temps de jeu"},
    {Controle::ProgressBar4, "Bilan sur 100"},
};

// The clock's boxes hold a bare figure: a screen reader hears it with its unit.
QString nomHorloge(Controle c, const QString &figure)
{
    const QString unite = c == Controle::lblNbMin ? QStringLiteral("Minutes") : QStringLiteral("Secondes");
    return figure.isEmpty() ? unite : unite + QStringLiteral(" : ") + figure;
}

QColor couleur(int rgb) { return rgb == systeme ? QColor() : QColor(QRgb(rgb)); }

constexpr std::size_t rang(Controle c) { return static_cast<std::size_t>(c); }

// The teacher entries the rules switch, as the menu locks know them.
std::optional<EntreeEnseignant> entreeEnseignant(Controle controle)
{
    switch (controle) {
    case Controle::mnuLectResultElevChoisi: return EntreeEnseignant::LectResultElevChoisi;
    case Controle::mnuImpResultElevChoisi: return EntreeEnseignant::ImpResultElevChoisi;
    case Controle::mnuResultatsEleves: return EntreeEnseignant::ResultatsEleves;
    case Controle::mnuImpResultatsEleves: return EntreeEnseignant::ImpResultatsEleves;
    case Controle::mnuSupResultElevChoisi: return EntreeEnseignant::SupResultElevChoisi;
    case Controle::mnuSuppResultatsEleves: return EntreeEnseignant::SuppResultatsEleves;
    case Controle::mnuEleveDefaut: return EntreeEnseignant::EleveDefaut;
    case Controle::mnuEnleverEleveDefaut: return EntreeEnseignant::EnleverEleveDefaut;
    default: return std::nullopt;
    }
}

} // namespace

Tabulo4::Tabulo4(PeripheriquesTabulo4 peripheriques, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint)
    , m_boites(peripheriques.boites)
    , m_sons(peripheriques.sons)
    , m_terminer(std::move(peripheriques.terminer))
    , m_partie(std::move(peripheriques.hasard), std::move(peripheriques.date),
               peripheriques.temps ? std::move(peripheriques.temps) : horlogeMonotone())
    , m_imprimante(std::move(peripheriques.imprimante))
{
    if (!m_terminer)
        m_terminer = [] { QCoreApplication::exit(0); };
    static const bool accessibles = (QAccessible::installFactory(accessibleTabulo4), true);
    Q_UNUSED(accessibles);
    setObjectName(QStringLiteral("Tabulo4"));
    setWindowTitle(QString::fromUtf8(legendeTabulo4));

    construireControles();
    construireMenus();

    for (int N = 2; N <= 9; ++N)
        m_tables[N] = new TableReference(N, *this, this);
    m_apropos = new frmApropos(*this, this);
    m_frmEntChoixNomElev = std::make_unique<frmEntChoixNomElev>(*this, m_boites);
    m_frmEntreeChoixClasse = std::make_unique<frmEntreeChoixClasse>(*this, m_boites, *m_frmEntChoixNomElev);
    m_bravo = new frmBravo(m_sons, this, this);
    m_fin = new frmFin(m_sons, this, this);

    connecterMenus();

    // Fixed size: the client area of the layout plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    placerAuCentre(this);

    Form_Load();
}

Tabulo4::~Tabulo4() = default;

QSize Tabulo4::tailleAttendue()
{
    QMenuBar barre;
    barre.addMenu(QStringLiteral("&Fichier"));
    return QSize(twips(11880), twips(8250) + barre.sizeHint().height());
}

void Tabulo4::construireControles()
{
    m_zone = new ZoneJeu(this);
    m_zone->setObjectName(QStringLiteral("ZoneJeu"));
    m_zone->setFixedSize(twips(11880), twips(8250));
    colorer(m_zone, QColor::fromRgb(0x80FFFF));
    setCentralWidget(m_zone);
    connect(qApp, &QApplication::focusChanged, m_zone, [zone = m_zone] { zone->update(); });

    m_question = new GroupeQuestion(m_zone);
    m_question->setObjectName(QStringLiteral("Question"));
    m_question->setGeometry(rectTwips(questionGauche, questionHaut, questionLargeur, questionHauteur));

    for (const DescriptionControle &d : disposition) {
        const QRect place = rectTwips(d.gauche, d.haut, d.largeur, d.hauteur);
        const QString legende = QString::fromUtf8(d.legende);
        const QFont font = d.police ? police(QString::fromLatin1(d.police), d.points, d.gras, d.italique) : QFont();
        QWidget *widget = nullptr;
        switch (d.sorte) {
        case Sorte::Etiquette: {
            // The chosen class and student are names typed by a teacher or a
            // child, of any length.
            const bool nom = d.controle == Controle::lblNomEleve || d.controle == Controle::lblClasse;
            QWidget *parent = dansLaQuestion(d.controle) ? m_question : m_zone;
            QLabel *l = nom ? new EtiquetteNom(parent) : new QLabel(parent);
            disposerEtiquette(l, legende, place.translated(-parent->pos()), font, couleur(d.fond), couleur(d.texte),
                              d.encadree, d.centree);
            // A framed QLabel otherwise indents its text by half an "x" from
            // the aligned (top) edge, which pushes digits out of the small boxes.
            l->setIndent(0);
            l->setFocusPolicy(Qt::NoFocus);
            m_etiquettes[rang(d.controle)] = l;
            widget = l;
            break;
        }
        case Sorte::Bouton: {
            auto *bouton = new QPushButton(legende, m_zone);
            bouton->setAutoDefault(false);
            if (d.controle == Controle::cmdNombre)
                m_cmdNombre.at(d.indice) = bouton;
            else if (d.controle == Controle::cmdJouer)
                m_cmdJouer = bouton;
            else
                m_cmdQuitter = bouton;
            widget = bouton;
            break;
        }
        case Sorte::Liste:
            m_ListeTables = new ListeTables(m_zone);
            // Each item carries its table: the choice reads that, not the text.
            for (int N = 2; N <= 9; ++N) {
                auto *element = new QListWidgetItem(QString::fromStdString(legendeTable(N)), m_ListeTables);
                element->setData(Qt::UserRole, N);
            }
            widget = m_ListeTables;
            break;
        case Sorte::Jauge:
        case Sorte::JaugeVerticale: {
            auto *jauge = new QProgressBar(m_zone);
            jauge->setRange(0, d.maximum);
            jauge->setValue(0);
            jauge->setTextVisible(false);
            jauge->setOrientation(d.sorte == Sorte::Jauge ? Qt::Horizontal : Qt::Vertical);
            jauge->setFocusPolicy(Qt::NoFocus);
            m_jauges[rang(d.controle)] = jauge;
            widget = jauge;
            break;
        }
        }
        widget->setObjectName(QString::fromUtf8(d.nom));
        if (d.sorte != Sorte::Etiquette) {
            widget->setGeometry(place);
            if (d.police)
                widget->setFont(font);
        }
    }
    for (const Infobulle &i : infobulles)
        widgetDe(i.controle, i.indice)->setToolTip(QString::fromUtf8(i.texte));

    // The list of the facts to revise keeps its text off its frame, and its
    // place's height as the most it may take.
    QLabel *aRevoir = etiquette(Controle::lblARevoir);
    aRevoir->setMargin(3);
    aRevoir->setMaximumHeight(aRevoir->height());

    // "X" and "=" are part of the question's look and never react.
    for (Controle c : {Controle::lblSigne, Controle::lblEgal}) {
        QLabel *l = etiquette(c);
        l->setEnabled(false);
        QPalette palette = l->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(grisDesactive));
        l->setPalette(palette);
    }
    m_ListeTables->ajusterLignes();
    m_ListeTables->setItemDelegate(new DelegueTables(m_ListeTables));
    for (const NomAccessible &n : nomsAccessibles)
        widgetDe(n.controle, 0)->setAccessibleName(QString::fromUtf8(n.nom));
    for (Controle c : {Controle::lblNbMin, Controle::lblNbS})
        etiquette(c)->setAccessibleName(nomHorloge(c, QString()));
    m_annonce = new Annonce(m_zone);

    for (int N = 1; N <= 5; ++N)
        connect(m_cmdNombre[N], &QPushButton::clicked, this, [this, N] { cmdNombre_Click(N); });
    connect(m_cmdQuitter, &QPushButton::clicked, this, [this] { quitter(); });
    connect(m_cmdJouer, &QPushButton::clicked, this, [this] { cmdJouer_Click(); });
    m_ListeTables->choisie = [this](int rangee) { ListeTables_Click(rangee); };

    // cmdQuitter is the window's cancel button.
    auto *echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(echap, &QShortcut::activated, m_cmdQuitter, &QPushButton::click);

    QWidget *ordre[] = {m_cmdNombre[1], m_cmdNombre[2], m_cmdNombre[3], m_cmdNombre[4],
                        m_cmdNombre[5], m_ListeTables,  m_cmdQuitter,   m_cmdJouer};
    for (std::size_t i = 0; i + 1 < std::size(ordre); ++i)
        setTabOrder(ordre[i], ordre[i + 1]);
    m_cmdQuitter->setFocus();

    for (int L = 1; L <= 5; ++L) {
        const Segment &s = rayons[L];
        ZoneJeu::Rayon &r = m_zone->rayon(L);
        r.ligne = QLine(twips(s.x1), twips(s.y1), twips(s.x2), twips(s.y2));
        r.couleur = QColor(couleurAvantChargement);
        r.visible = true;
    }

    auto minuterie = [this](const char *nom, int intervalle, Qt::TimerType sorte) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(nom));
        t->setInterval(intervalle);
        t->setTimerType(sorte);
        return t;
    };
    m_Rayon = minuterie("Rayon", 100, Qt::CoarseTimer);
    // The game clock: a precise timer keeps each tick on its second, so a
    // long game's time does not drift.
    m_Timer1 = minuterie("Timer1", 1000, Qt::PreciseTimer);
    m_Timer2 = minuterie("Timer2", 1000, Qt::CoarseTimer);
    m_Timer3 = minuterie("Timer3", 1000, Qt::CoarseTimer);
    connect(m_Rayon, &QTimer::timeout, this, [this] { Rayon_Timer(); });
    connect(m_Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(m_Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    connect(m_Timer3, &QTimer::timeout, this, [this] { Timer3_Timer(); });
    m_Rayon->start();
}

void Tabulo4::construireMenus()
{
    QMenuBar *barre = menuBar();
    auto sousMenu = [](QMenu *parent, const char *nom, const QString &legende) {
        QMenu *menu = parent->addMenu(legende);
        menu->setObjectName(QString::fromUtf8(nom));
        menu->menuAction()->setObjectName(QString::fromUtf8(nom));
        return menu;
    };
    auto entree = [](QMenu *menu, const char *nom, const QString &legende) {
        QAction *action = menu->addAction(legende);
        action->setObjectName(QString::fromUtf8(nom));
        return action;
    };
    auto menuBarre = [barre](const char *nom, const QString &legende) {
        QMenu *menu = barre->addMenu(legende);
        menu->setObjectName(QString::fromUtf8(nom));
        menu->menuAction()->setObjectName(QString::fromUtf8(nom));
        return menu;
    };
    Menus &m = m_menus;

    QMenu *mnuFichier = menuBarre("mnuFichier", QStringLiteral("&Fichier"));
    m.mnuSons = entree(mnuFichier, "mnuSons", QStringLiteral("&Sons"));
    m.mnuSons->setCheckable(true);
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
    m.mnuResultatsEleves = mnuResultatsEleves->menuAction();
    for (int N = 2; N <= 9; ++N)
        m.mnuResTable[N] = entree(mnuResultatsEleves, QStringLiteral("mnuResTable%1").arg(N).toUtf8().constData(),
                                  QStringLiteral("Table de &%1").arg(N));
    QMenu *mnuImpResultatsEleves = sousMenu(mnuEleves, "mnuImpResultatsEleves",
                                            QStringLiteral("Impression des résultats de &tous les élèves"));
    m.mnuImpResultatsEleves = mnuImpResultatsEleves->menuAction();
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

    QMenu *mnuTables = menuBarre("mnuTables", QStringLiteral("&Tables"));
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
    m.mnuMontrerErreurs->setCheckable(true);

    QMenu *mnuMDP = menuBarre("mnuMDP", QStringLiteral("&MDP"));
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
    const Menus &m = m_menus;
    connect(m.mnuSons, &QAction::triggered, this, [this] { mnuSons_Click(); });
    connect(m.mnuQuitter, &QAction::triggered, this, [this] { quitter(); });
    connect(m.mnuReviserErreurs, &QAction::triggered, this, [this] { mnuReviserErreurs_Click(); });
    connect(m.mnuMontrerErreurs, &QAction::triggered, this, [this] { mnuMontrerErreurs_Click(); });
    m.mnuMontrerErreurs->setChecked(reglageMontrerErreurs().valeur());
    m_partie.setMontrerErreurs(m.mnuMontrerErreurs->isChecked());

    for (int N = 2; N <= 9; ++N)
        connect(m.mnuTable[N], &QAction::triggered, this, [this, N] { m_tables[N]->afficher(); });
    connect(m.mnuAPropos, &QAction::triggered, this, [this] { m_apropos->afficher(); });
    connect(m.mnuEntChoixClasse, &QAction::triggered, this,
            [this] { m_frmEntreeChoixClasse->mnuEntChoixClasse(); });
    connect(m.mnuEntChoixNomElev, &QAction::triggered, this,
            [this] { m_frmEntChoixNomElev->mnuEntChoixNomElev(); });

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

    if (!m_imprimante)
        m_imprimante = std::make_unique<ImprimanteDifferee>();
    m_impression = std::make_unique<Impression>(*this, m_boites, *m_imprimante);
    Impression *i = m_impression.get();
    connect(m.mnuImpResultElevChoisi, &QAction::triggered, this, [this, i] { i->mnuImpResultElevChoisi(nomEleve()); });
    for (int N = 2; N <= 9; ++N)
        connect(m.mnuImpTable[N], &QAction::triggered, this, [i, N] { i->mnuImpTable(N); });

    // The progress entry is locked and unlocked with L, the export entry with
    // ST, by every event that sets those, the game's own included.
    const auto suivre = [this](QAction *modele, QAction *suiveuse) {
        suiveuse->setEnabled(modele->isEnabled());
        connect(modele, &QAction::enabledChanged, suiveuse, &QAction::setEnabled);
    };
    suivre(m.mnuLectResultElevChoisi, m.mnuProgressionElevChoisi);
    suivre(m.mnuSuppResultatsEleves, m.mnuExporterResultatsClasse);
    suivre(m.mnuSuppResultatsEleves, m.mnuTableauDeBord);
    suivre(m.mnuSuppResultatsEleves, m.mnuArchiverResultatsClasse);
    m_frmProgression = std::make_unique<frmProgression>(*this);
    connect(m.mnuProgressionElevChoisi, &QAction::triggered, this, [this] { m_frmProgression->afficher(); });
    m_exportClasse = std::make_unique<ExportClasse>(*this, m_boites);
    ExportClasse *x = m_exportClasse.get();
    connect(m.mnuExporterResultatsClasse, &QAction::triggered, this, [x] { x->mnuExporterResultatsClasse(); });
    m_frmTableauDeBord = std::make_unique<frmTableauDeBord>(*this, m_boites, *m_imprimante);
    frmTableauDeBord *tdb = m_frmTableauDeBord.get();
    connect(m.mnuTableauDeBord, &QAction::triggered, this, [tdb] { tdb->mnuTableauDeBord(); });
    m_archiveClasse = std::make_unique<ArchiveClasse>(*this, m_boites, [this] {
        const Date jour = m_partie.aujourdhui();
        return QDate(jour.annee, jour.mois, jour.jour);
    });
    ArchiveClasse *a = m_archiveClasse.get();
    connect(m.mnuArchiverResultatsClasse, &QAction::triggered, this, [a] { a->mnuArchiverResultatsClasse(); });
}

void Tabulo4::Form_Load()
{
    appliquer(m_partie.DemarrageJeu());
    chargerEleveDefaut();
}

void Tabulo4::chargerEleveDefaut()
{
    const std::optional<EleveParDefaut> defaut = lireEleveDefaut();
    if (!defaut)
        return;
    setClasse(defaut->classe);
    // A default class alone: the table list waits for a name to store the
    // games under.
    if (defaut->eleve.isEmpty())
        return;
    setNomEleve(defaut->eleve);
    setEleveAffiche(defaut->eleve);
    setListeTablesActive(true);
}

void Tabulo4::ListeTables_Click(int rangee)
{
    appliquer(m_partie.ChoisirTable(m_ListeTables->item(rangee)->data(Qt::UserRole).toInt()));
}

void Tabulo4::cmdJouer_Click()
{
    appliquer(m_partie.Jouer(nomEleve().toStdString()));
}

void Tabulo4::cmdNombre_Click(int N) { appliquer(m_partie.ClicNombre(N)); }

void Tabulo4::Rayon_Timer() { appliquer(m_partie.TopRayon()); }

void Tabulo4::Timer1_Timer() { appliquer(m_partie.SecondeEcoulee()); }

void Tabulo4::Timer2_Timer() { appliquer(m_partie.TopTimer2()); }

void Tabulo4::Timer3_Timer() { appliquer(m_partie.TopTimer3()); }

void Tabulo4::mnuSons_Click()
{
    // The check mark has already been toggled by the menu.
    m_partie.setSons(m_menus.mnuSons->isChecked());
}

void Tabulo4::mnuReviserErreurs_Click()
{
    // A name the validator refuses has no facts: the practice then asks every
    // table, and its end says the answers could not be stored.
    const auto fichier = fichiers::faitsExistants(nomEleve());
    const fichiers::LectureFaits historique = fichier ? fichiers::lireFaits(*fichier) : fichiers::LectureFaits{};
    appliquer(m_partie.Reviser(nomEleve().toStdString(), historique.reponses));
}

void Tabulo4::mnuMontrerErreurs_Click()
{
    // The check mark has already been toggled by the menu. Kept for the next
    // run too when the settings file can be written; the run follows the
    // mark either way.
    const bool montrer = m_menus.mnuMontrerErreurs->isChecked();
    reglageMontrerErreurs().ecrire(montrer);
    appliquer(m_partie.setMontrerErreurs(montrer));
}

bool Tabulo4::quitter()
{
    // A stray Esc or click must not lose a child's running game: the box
    // answers Non unless Oui is chosen, and the game goes on with its clock,
    // which ticked all along.
    if (m_partie.partieEnCours()
        && m_boites.afficher(this, StyleMessage::Question, messageQuitter, QStringLiteral("Confirmation"))
               != ReponseMessage::Oui)
        return false;
    m_terminer();
    return true;
}

void Tabulo4::closeEvent(QCloseEvent *evenement)
{
    // The close box ends the program like "&Quitter", even while reference
    // windows are open and hidden.
    evenement->setAccepted(quitter());
}

void Tabulo4::appliquer(const Changements &changements)
{
    bool resultatPerdu = false;
    bool faitsPerdus = false;
    QString raisonNonEnregistre;
    for (const ChangementAffichage &ch : changements) {
        switch (ch.action) {
        case Action::Texte: {
            const QString t = QString::fromStdString(ch.texte);
            if (ch.controle == Controle::Tabulo4) {
                setWindowTitle(t);
            } else if (ch.controle == Controle::Question) {
                m_question->setAccessibleName(t);
            } else if (ch.controle == Controle::Annonce) {
                m_annonce->annoncer(t);
            } else if (QPushButton *bouton = boutonDe(ch.controle, ch.indice)) {
                bouton->setText(t);
            } else if (QLabel *label = etiquette(ch.controle)) {
                label->setText(t);
                if (ch.controle == Controle::lblNbMin || ch.controle == Controle::lblNbS)
                    label->setAccessibleName(nomHorloge(ch.controle, t));
                // A short list takes a small box.
                if (ch.controle == Controle::lblARevoir)
                    label->resize(label->width(), std::min(label->heightForWidth(label->width()), label->maximumHeight()));
            }
            break;
        }
        case Action::Activer:
        case Action::Desactiver: {
            const bool actif = ch.action == Action::Activer;
            if (QTimer *t = minuterieDe(ch.controle)) {
                // Enabling a running timer changes nothing.
                if (!actif)
                    t->stop();
                else if (!t->isActive())
                    t->start();
            } else if (const auto entree = entreeEnseignant(ch.controle)) {
                setEntreeActive(*entree, actif);
            } else if (QAction *a = entreeDe(ch.controle, ch.indice)) {
                a->setEnabled(actif);
            } else if (ch.controle == Controle::ListeTables) {
                setListeTablesActive(actif);
            } else if (QWidget *w = widgetDe(ch.controle, ch.indice)) {
                w->setEnabled(actif);
            }
            break;
        }
        case Action::Montrer:
        case Action::Cacher: {
            const bool visible = ch.action == Action::Montrer;
            if (ch.controle == Controle::Line) {
                if (ch.indice >= 1 && ch.indice <= 5)
                    m_zone->setRayonVisible(ch.indice, visible);
            } else if (Fenetre *f = fenetreDe(ch.controle, ch.indice)) {
                visible ? f->afficher() : f->masquer();
            } else if (QWidget *w = widgetDe(ch.controle, ch.indice)) {
                w->setVisible(visible);
            }
            break;
        }
        case Action::Fermer:
            if (Fenetre *f = fenetreDe(ch.controle, ch.indice))
                f->fermer();
            break;
        case Action::Valeur:
            if (QProgressBar *jauge = m_jauges[rang(ch.controle)])
                jauge->setValue(std::clamp(ch.valeur, jauge->minimum(), jauge->maximum()));
            break;
        case Action::TaillePolice:
            if (QWidget *w = widgetDe(ch.controle, ch.indice)) {
                QFont font = w->font();
                font.setPointSize(ch.valeur);
                w->setFont(font);
            }
            break;
        case Action::Couleur:
            if (ch.controle == Controle::Line && ch.indice >= 1 && ch.indice <= 5)
                m_zone->setCouleurRayon(ch.indice, QColor(QRgb(ch.valeur)));
            break;
        case Action::JouerClip:
            m_sons.jouer(Clip::BonneReponse);
            break;
        case Action::Bip:
            m_sons.bip();
            break;
        case Action::Focus:
            if (QWidget *w = widgetDe(ch.controle, ch.indice)) {
                // A dialog open over the window: the keys go there once it closes.
                if (isEnabled())
                    w->setFocus(Qt::OtherFocusReason);
                else
                    m_focusAvantDesactivation = w;
            }
            break;
        case Action::Ajouter: {
            const bool faits = ch.controle == Controle::FichierFaits;
            const QString joueur = QString::fromStdString(faits ? ch.texte : ch.resultat.joueur);
            // The player's name comes from a register that may have been edited by
            // hand: one that would write into a file of the program's own, or into
            // another student's facts file, is refused like one the file system
            // cannot take.
            if (fichiers::refusNom(joueur, fichiers::SorteNom::Eleve)) {
                (faits ? faitsPerdus : resultatPerdu) = true;
            } else if (faits) {
                faitsPerdus = !fichiers::ajouterFaits(fichiers::fichierFaits(joueur), ch.reponses);
            } else {
                const QString fichier = fichiers::fichierResultats(joueur);
                const fichiers::Defaut defaut =
                    fichiers::ajouterPartie(fichier, fichiers::construireEnregistrement(ch.resultat));
                resultatPerdu = defaut != fichiers::Defaut::Aucun;
                // A link or a folder in the results file's place is named: only
                // someone at the computer can take it away.
                if (defaut == fichiers::Defaut::PasUnFichier)
                    raisonNonEnregistre = fichiers::messageDefaut(defaut, fichier);
            }
            break;
        }
        }
    }
    // Told after the whole end of the game has run, so the window behind the
    // box already shows the finished game.
    if (resultatPerdu || faitsPerdus) {
        QString message = resultatPerdu && faitsPerdus ? messageRienEnregistre
                        : resultatPerdu                ? messageNonEnregistre
                                                       : messageFaitsNonEnregistres;
        if (!raisonNonEnregistre.isEmpty())
            message += u' ' + raisonNonEnregistre;
        m_boites.afficher(this, StyleMessage::Erreur, message, QStringLiteral("Erreur"));
    }
}

QLabel *Tabulo4::etiquette(Controle controle) const { return m_etiquettes[rang(controle)]; }

QPushButton *Tabulo4::boutonDe(Controle controle, int indice) const
{
    switch (controle) {
    case Controle::cmdNombre: return indice >= 1 && indice <= 5 ? m_cmdNombre[indice] : nullptr;
    case Controle::cmdJouer: return m_cmdJouer;
    case Controle::cmdQuitter: return m_cmdQuitter;
    default: return nullptr;
    }
}

QWidget *Tabulo4::widgetDe(Controle controle, int indice) const
{
    if (QPushButton *bouton = boutonDe(controle, indice))
        return bouton;
    if (controle == Controle::ListeTables)
        return m_ListeTables;
    if (QLabel *label = etiquette(controle))
        return label;
    return m_jauges[rang(controle)];
}

QTimer *Tabulo4::minuterieDe(Controle controle) const
{
    switch (controle) {
    case Controle::Rayon: return m_Rayon;
    case Controle::Timer1: return m_Timer1;
    case Controle::Timer2: return m_Timer2;
    case Controle::Timer3: return m_Timer3;
    default: return nullptr;
    }
}

QAction *Tabulo4::entreeDe(Controle controle, int indice) const
{
    switch (controle) {
    case Controle::mnuTable: return indice >= 2 && indice <= 9 ? m_menus.mnuTable[indice] : nullptr;
    case Controle::mnuEntChoixNomElev: return m_menus.mnuEntChoixNomElev;
    default: return nullptr;
    }
}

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

Fenetre *Tabulo4::fenetreDe(Controle controle, int indice) const
{
    switch (controle) {
    case Controle::Table: return indice >= 2 && indice <= 9 ? m_tables[indice] : nullptr;
    case Controle::frmBravo: return m_bravo;
    case Controle::frmFin: return m_fin;
    default: return nullptr;
    }
}

// FenetrePrincipale

void Tabulo4::setActive(bool active)
{
    // Disabling the window takes the focus from its control; enabled again,
    // the window gives it back, so a closed dialog leaves the keys where they
    // were.
    if (!active && isEnabled())
        m_focusAvantDesactivation = focusWidget();
    setEnabled(active);
    if (active && m_focusAvantDesactivation && !focusWidget() && m_focusAvantDesactivation->isEnabled()
        && m_focusAvantDesactivation->isVisible())
        m_focusAvantDesactivation->setFocus(Qt::OtherFocusReason);
}

QString Tabulo4::classe() const { return etiquette(Controle::lblClasse)->text(); }

void Tabulo4::setClasse(const QString &classe) { etiquette(Controle::lblClasse)->setText(classe); }

QString Tabulo4::nomEleve() const { return m_frmEntChoixNomElev->nomEleve(); }

void Tabulo4::setNomEleve(const QString &nom) { m_frmEntChoixNomElev->setNomEleve(nom); }

QString Tabulo4::eleveAffiche() const { return etiquette(Controle::lblNomEleve)->text(); }

void Tabulo4::setEleveAffiche(const QString &eleve) { etiquette(Controle::lblNomEleve)->setText(eleve); }

// The table list is on exactly when a student is chosen and no game runs,
// which is also when a practice game may start.
void Tabulo4::setListeTablesActive(bool active)
{
    m_ListeTables->setEnabled(active);
    m_menus.mnuReviserErreurs->setEnabled(active);
}

void Tabulo4::setChoixTableVisible(bool visible) { etiquette(Controle::lblChoixTable)->setVisible(visible); }

void Tabulo4::effacerAffichagePartie() { appliquer(Partie::EffacerAffichagePartie()); }

void Tabulo4::remettreJouer() { appliquer(Partie::RemettreJouer()); }

void Tabulo4::oublierEleveSupprime(const QString &eleve)
{
    if (nomEleve() != eleve)
        return;
    setNomEleve(QString());
    setEleveAffiche(QString());
    setListeTablesActive(false);
    setChoixTableVisible(false);
    m_cmdJouer->setEnabled(false);
}

// A submenu's entry follows its menu widget, which enabling the main window
// again would switch back on: the menu itself carries the entry's state.
void Tabulo4::setEntreeActive(EntreeEnseignant entree, bool active)
{
    QAction *action = entreeDe(entree);
    if (QMenu *menu = action->menu<QMenu *>())
        menu->setEnabled(active);
    action->setEnabled(active);
}

bool Tabulo4::entreeActive(EntreeEnseignant entree) const
{
    const QAction *action = entreeDe(entree);
    if (const QMenu *menu = action->menu<QMenu *>())
        return !menu->testAttribute(Qt::WA_ForceDisabled);
    return action->isEnabled();
}

} // namespace tabulo
