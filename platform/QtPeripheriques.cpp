#include "QtPeripheriques.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>
#include <QTranslator>
#include <QUrl>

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

QIcon icôneApplication()
{
    QIcon icône;
    for (int taille : {16, 32, 48, 64, 128, 256})
        icône.addFile(QStringLiteral(":/icones/tabulo-%1.png").arg(taille), QSize(taille, taille));
    return icône;
}

namespace {

// A box takes the enabled state of its parent: one parented to the disabled
// main window would refuse every click and key. Fall back on the active
// window, then on no parent (the box is then centred on the screen).
QWidget *parentUtilisable(QWidget *demandé)
{
    for (QWidget *candidat : {demandé ? demandé->window() : nullptr, QApplication::activeWindow()}) {
        if (candidat && candidat->isVisible() && candidat->isEnabled())
            return candidat;
    }
    return nullptr;
}

} // namespace

RéponseMessage QtBoîtesMessage::afficher(QWidget *parent, StyleMessage style, const QString &invite,
                                         const QString &titre)
{
    QMessageBox boîte(parentUtilisable(parent));
    boîte.setWindowTitle(titre);
    // Names typed by the user end up in prompts: never read them as markup.
    boîte.setTextFormat(Qt::PlainText);
    boîte.setText(invite);
    QPushButton *ok = boîte.addButton(QMessageBox::Ok);
    switch (style) {
    case StyleMessage::Erreur:
        boîte.setIcon(QMessageBox::Critical);
        break;
    case StyleMessage::Confirmation:
        boîte.setIcon(QMessageBox::Question);
        boîte.setEscapeButton(boîte.addButton(QMessageBox::Cancel));
        break;
    case StyleMessage::Avis:
        boîte.setIcon(QMessageBox::NoIcon);
        break;
    }
    boîte.setDefaultButton(ok);
    boîte.exec();
    return boîte.clickedButton() == ok ? RéponseMessage::OK : RéponseMessage::Annuler;
}

void QtSons::jouer(Clip clip)
{
    static const std::array<const char *, 3> sources = {
        "qrc:/sons/bonne-reponse.wav",
        "qrc:/sons/bravo.wav",
        "qrc:/sons/fin.wav",
    };
    const auto indice = static_cast<std::size_t>(clip);
    QSoundEffect *&effet = m_effets.at(indice);
    if (!effet) {
        effet = new QSoundEffect(this);
        effet->setSource(QUrl(QString::fromLatin1(sources.at(indice))));
    }
    // play() only asks: with no sound device it returns at once and the
    // effect then claims to play for ever, so nothing here waits on it.
    effet->play();
}

void QtSons::bip()
{
    QApplication::beep();
}

} // namespace tabulo
