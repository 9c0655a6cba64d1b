// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Importer une liste d'élèves…": a class list from a file, shown name by
// name before anything is written (as it will be stored, or refused and
// why), then merged into the chosen class's register. A list of the whole
// school shows one of its classes, the one named like the Tabulo class
// when there is one, and the teacher may pick another. Locked like the
// export.

#include "Fenetre.h"
#include "FenetreEnseignant.h"
#include "ImportEleves.h"
#include "Peripheriques.h"

#include <QPointer>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace tabulo {

class frmImportEleves : public Fenetre
{
public:
    // choisirFichier asks the teacher for the file: the desktop's open-file
    // dialog in the program, a given path in the tests. An empty answer
    // cancels.
    frmImportEleves(FenetreEnseignant &principale, BoitesMessage &boites,
                    std::function<QString(QWidget *parent)> choisirFichier);

    void mnuImporterListeEleves();
    // The file already chosen: read, then the preview, or an Erreur box.
    void ouvrirFichier(const QString &chemin);

    void cmdImporter_Click();
    void cmdAnnuler_Click() { fermer(); }

    // One of the file's classes, by its name in the file.
    void choisirClasseFichier(const QString &classeFichier);

    const import_eleves::Apercu &apercu() const { return m_apercu; }

protected:
    QWidget *construire() override;
    void chargement() override;
    void fermetureSysteme() override { fermer(); }

private:
    void montrerApercu();

    FenetreEnseignant &m_principale;
    BoitesMessage &m_boites;
    std::function<QString(QWidget *)> m_choisirFichier;
    QString m_classe;
    QString m_fichier;
    import_eleves::Liste m_liste;
    QString m_classeFichier;
    import_eleves::Apercu m_apercu;
    QPointer<QLabel> m_lblClasseFichier;
    QPointer<QComboBox> m_lstClassesFichier;
    QPointer<QTreeWidget> m_lstApercu;
    QPointer<QLabel> m_lblBilan;
    QPointer<QPushButton> m_cmdImporter;
};

// The desktop's open-file dialog, for text and CSV files.
QString choisirListeEleves(QWidget *parent);

} // namespace tabulo
