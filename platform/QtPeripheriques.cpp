// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtPeripheriques.h"

#include "Bibliotheque.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace tabulo {

bool installerTraductionQt(QCoreApplication &application)
{
    auto *traducteur = new QTranslator(&application);
    if (!traducteur->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducteur;
        return false;
    }
    return QCoreApplication::installTranslator(traducteur);
}

namespace {

// PNG images of the resources, no plugin asked.
QIcon icone(const QStringList &fichiers)
{
    QIcon icone;
    for (const QString &fichier : fichiers) {
        QImageReader lecteur(fichier, "png");
        lecteur.setAutoDetectImageFormat(false);
        if (const QImage image = lecteur.read(); !image.isNull())
            icone.addPixmap(QPixmap::fromImage(image));
    }
    return icone;
}

// The menu bar's overflow arrow shows only when the menus do not fit the
// window, which the fixed windows never let happen: its images are read the
// first time it is drawn, not each time a menu bar is made.
class IconeDifferee : public QIconEngine
{
public:
    explicit IconeDifferee(QStringList fichiers)
        : m_fichiers(std::move(fichiers))
    {
    }

    void paint(QPainter *peintre, const QRect &place, QIcon::Mode mode, QIcon::State etat) override
    {
        icone().paint(peintre, place, Qt::AlignCenter, mode, etat);
    }
    QPixmap pixmap(const QSize &taille, QIcon::Mode mode, QIcon::State etat) override
    {
        return icone().pixmap(taille, mode, etat);
    }
    QPixmap scaledPixmap(const QSize &taille, QIcon::Mode mode, QIcon::State etat, qreal echelle) override
    {
        return icone().pixmap(taille, echelle, mode, etat);
    }
    QSize actualSize(const QSize &taille, QIcon::Mode mode, QIcon::State etat) override
    {
        return icone().actualSize(taille, mode, etat);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State etat) override
    {
        return icone().availableSizes(mode, etat);
    }
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new IconeDifferee(*this); }

private:
    const QIcon &icone()
    {
        if (!m_lue) {
            m_icone = tabulo::icone(m_fichiers);
            m_lue = true;
        }
        return m_icone;
    }

    QStringList m_fichiers;
    QIcon m_icone;
    bool m_lue = false;
};

class StyleTabulo : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap quoi, const QStyleOption *option, const QWidget *widget) const override
    {
        const QString dossier = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");
        if (quoi == SP_ToolBarHorizontalExtensionButton) {
            const QString sens = QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("-rtl") : QString();
            return QIcon(new IconeDifferee({dossier + QStringLiteral("toolbar-ext-h%1-8.png").arg(sens),
                                            dossier + QStringLiteral("toolbar-ext-h%1-16.png").arg(sens),
                                            dossier + QStringLiteral("toolbar-ext-h%1-32.png").arg(sens)}));
        }
        if (quoi == SP_ToolBarVerticalExtensionButton) {
            return QIcon(new IconeDifferee({dossier + QStringLiteral("toolbar-ext-v-5.png"),
                                            dossier + QStringLiteral("toolbar-ext-v-10.png"),
                                            dossier + QStringLiteral("toolbar-ext-v-20.png")}));
        }
        return QProxyStyle::standardIcon(quoi, option, widget);
    }
};

} // namespace

QIcon iconeApplication()
{
    return icone({QStringLiteral(":/icones/tabulo-16.png"), QStringLiteral(":/icones/tabulo-32.png"),
                  QStringLiteral(":/icones/tabulo-48.png"), QStringLiteral(":/icones/tabulo-64.png")});
}

void installerStyle()
{
    // Over the style the application chose (the platform's, or one asked
    // for with -style or QT_STYLE_OVERRIDE).
    QApplication::setStyle(new StyleTabulo(QApplication::style()->name()));
}

namespace {

// The window a box belongs to: the one asked for, else the active one.
QWidget *fenetreDeRattachement(QWidget *demandee)
{
    for (QWidget *candidate : {demandee ? demandee->window() : nullptr, QApplication::activeWindow()}) {
        if (candidate && candidate->isVisible() && candidate->windowHandle())
            return candidate;
    }
    return nullptr;
}

// A name in « » (a file, a folder) is never broken across two lines: its
// blanks become unbreakable, a word joiner follows its slashes and hyphens,
// and the box grows to hold it whole instead (elargir()).
QString texteInsecable(const QString &invite)
{
    QString texte = invite;
    qsizetype debut = 0;
    while ((debut = texte.indexOf(u'«', debut)) >= 0) {
        qsizetype fin = texte.indexOf(u'»', debut);
        if (fin < 0)
            break;
        for (qsizetype i = debut; i < fin; ++i) {
            if (texte[i] == u' ') {
                texte[i] = QChar::Nbsp;
            } else if ((texte[i] == u'/' || texte[i] == u'-') && i + 1 < fin) {
                // Nor after a slash of a folder or a hyphen of a name.
                texte.insert(++i, QChar(0x2060));
                ++fin;
            }
        }
        debut = fin;
    }
    return texte;
}

// Qt sizes a box by its text and leaves its title to the window manager,
// which cuts a long one in the middle ("Tabulo T… plication"); and it wraps a
// text with no regard for names that must stay whole. The box is made wide
// enough for the title in a bold title font, with room for the title bar's
// icon and buttons, and its text for the widest unbroken name, within the
// screen.
void elargir(QMessageBox &boite, const QString &titre)
{
    const int limite = boite.screen() ? boite.screen()->availableGeometry().width() * 3 / 4 : 960;
    QFont gras = boite.font();
    gras.setBold(true);
    int largeur = QFontMetrics(gras).horizontalAdvance(titre) * 5 / 4 + 140;
    // The text's column lies beside the icon's: room for both and the margins.
    const QFontMetrics mesures(boite.font());
    for (const QString &ligne : boite.text().split(u'\n')) {
        for (const QString &mot : ligne.split(u' ', Qt::SkipEmptyParts))
            largeur = std::max(largeur, mesures.horizontalAdvance(mot) + 120);
    }
    if (auto *grille = qobject_cast<QGridLayout *>(boite.layout()))
        grille->addItem(new QSpacerItem(std::min(largeur, limite), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        grille->rowCount(), 0, 1, grille->columnCount());
}

// What a screen reader and a copy get: the text as written, its names plain
// paths with ordinary blanks, not the joiners that keep them whole on screen.
// Ctrl+C copies as Qt's boxes do, title, text and buttons between rules.
class TexteSimple : public QObject
{
public:
    TexteSimple(QMessageBox &boite, const QString &titre, const QString &texte)
        : QObject(&boite)
        , m_boite(boite)
        , m_titre(titre)
        , m_texte(texte)
    {
        boite.setTextInteractionFlags(Qt::NoTextInteraction);
        if (auto *etiquette = boite.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            etiquette->setAccessibleName(texte);
        boite.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (objet == &m_boite && (evenement->type() == QEvent::ShortcutOverride || evenement->type() == QEvent::KeyPress)
            && static_cast<QKeyEvent *>(evenement)->matches(QKeySequence::Copy)) {
            if (evenement->type() == QEvent::KeyPress) {
                const QString trait = QStringLiteral("---------------------------\n");
                QStringList boutons;
                for (QAbstractButton *bouton : m_boite.buttons())
                    boutons << bouton->text().remove(u'&');
                QGuiApplication::clipboard()->setText(trait + m_titre + u'\n' + trait + m_texte + u'\n' + trait
                                                      + boutons.join(QStringLiteral("   ")) + u'\n' + trait);
            }
            evenement->accept();
            return true;
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    QMessageBox &m_boite;
    QString m_titre;
    QString m_texte;
};

} // namespace

ReponseMessage QtBoitesMessage::afficher(QWidget *parent, StyleMessage style, const QString &invite,
                                         const QString &titre)
{
    // A Qt child window follows its parent's enabled state, and the main
    // window is disabled while a secondary window is open: a box parented to
    // it could refuse every click and key. So the box has no Qt parent; it is
    // only tied to its window through the window system, which keeps it above
    // that window and centres it there.
    QMessageBox boite;
    const QPointer<QWidget> rattachement = fenetreDeRattachement(parent);
    if (rattachement) {
        boite.winId();
        boite.windowHandle()->setTransientParent(rattachement->windowHandle());
    }
    boite.setWindowTitle(titre);
    // Names typed by the user end up in prompts: never read them as markup.
    boite.setTextFormat(Qt::PlainText);
    boite.setText(texteInsecable(invite));
    QPushButton *oui = nullptr;
    QPushButton *ouvrir = nullptr;
    switch (style) {
    case StyleMessage::Erreur:
        boite.setIcon(QMessageBox::Critical);
        break;
    case StyleMessage::Confirmation:
        boite.setIcon(QMessageBox::Question);
        break;
    case StyleMessage::Avis:
        boite.setIcon(QMessageBox::NoIcon);
        break;
    case StyleMessage::Question:
        boite.setIcon(QMessageBox::Question);
        oui = boite.addButton(QMessageBox::Yes);
        break;
    case StyleMessage::AvisFichier:
        boite.setIcon(QMessageBox::NoIcon);
        ouvrir = boite.addButton(QStringLiteral("&Ouvrir"), QMessageBox::ActionRole);
        break;
    }
    QPushButton *ok = oui ? nullptr : boite.addButton(QMessageBox::Ok);
    QPushButton *renoncer = style == StyleMessage::Question       ? boite.addButton(QMessageBox::No)
                          : style == StyleMessage::Confirmation ? boite.addButton(QMessageBox::Cancel)
                                                                : nullptr;
    if (renoncer)
        boite.setEscapeButton(renoncer);
    boite.setDefaultButton(oui ? renoncer : ok);
    // Enter is OK even with the keyboard's focus on "Ouvrir", which comes
    // first: a teacher who only acknowledges opens nothing.
    if (ouvrir) {
        ouvrir->setAutoDefault(false);
        ok->setFocus();
    }
    new TexteSimple(boite, titre, invite);
    elargir(boite, titre);
    m_ouvertes.append(&boite);
    boite.exec();
    m_ouvertes.removeAll(&boite);
    // With no Qt parent, nothing in Qt hands the keyboard back when the box
    // goes, and the window manager picks the next window itself: openbox
    // skips the dialogs kept out of the task bar and gives it to the disabled
    // main window, so a child's next keys reached nothing.
    if (rattachement && rattachement->isVisible() && rattachement->isEnabled())
        rattachement->activateWindow();
    if (oui)
        return boite.clickedButton() == oui ? ReponseMessage::Oui : ReponseMessage::Non;
    if (ouvrir && boite.clickedButton() == ouvrir)
        return ReponseMessage::Oui;
    return boite.clickedButton() == ok ? ReponseMessage::OK : ReponseMessage::Annuler;
}

void QtBoitesMessage::fermerOuvertes()
{
    // From the innermost: each returns from its own exec() once the event
    // loop runs again, answered by the button its close box stands for (Non,
    // Annuler, or the lone OK).
    for (qsizetype i = m_ouvertes.size() - 1; i >= 0; --i) {
        QMessageBox *boite = m_ouvertes.at(i);
        if (!boite)
            continue;
        QAbstractButton *bouton = boite->escapeButton();
        if (!bouton && boite->buttons().size() == 1)
            bouton = boite->buttons().constFirst();
        if (bouton)
            bouton->click();
        else
            boite->reject();
    }
}

namespace {

using FabriqueSons = Sons *(*)(QObject *parent);

Sons *chargerLecteur(QObject *parent)
{
    // The library stays loaded: the effects it makes play on after the call.
    const auto fabrique = reinterpret_cast<FabriqueSons>(
        resoudreDansBibliotheque(QStringLiteral("tabulo_sons"), "tabulo_sons_v1"));
    return fabrique ? fabrique(parent) : nullptr;
}

} // namespace

void QtSons::jouer(Clip clip)
{
    if (!m_charge) {
        m_charge = true;
        m_lecteur = chargerLecteur(this);
    }
    if (m_lecteur)
        m_lecteur->jouer(clip);
}

void QtSons::bip()
{
    QApplication::beep();
}

namespace {

using FabriqueVoix = Voix *(*)(QObject *parent);

} // namespace

void QtVoix::preparer(std::function<void(bool)> prete)
{
    if (!m_charge) {
        m_charge = true;
        const auto fabrique = reinterpret_cast<FabriqueVoix>(
            resoudreDansBibliotheque(QStringLiteral("tabulo_voix"), "tabulo_voix_v2"));
        m_voix = fabrique ? fabrique(this) : nullptr;
        if (m_voix && m_perdue)
            m_voix->setPerdue(m_perdue);
    }
    if (m_voix)
        m_voix->preparer(std::move(prete));
    else if (prete)
        QTimer::singleShot(0, this, [prete = std::move(prete)] { prete(false); });
}

void QtVoix::dire(const QString &texte)
{
    if (m_voix)
        m_voix->dire(texte);
}

void QtVoix::apresParole(std::function<void()> ensuite)
{
    if (m_voix)
        m_voix->apresParole(std::move(ensuite));
    else if (ensuite)
        ensuite();
}

void QtVoix::setPerdue(std::function<void()> perdue)
{
    m_perdue = perdue;
    if (m_voix)
        m_voix->setPerdue(std::move(perdue));
}

} // namespace tabulo
