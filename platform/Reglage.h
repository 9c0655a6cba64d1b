// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A user setting of the program: its key and its default live together, and
// its type is fixed once. The settings file is the user's own, the one
// QSettings keeps for the organisation and application set in main(); it is
// read alone (no system-wide file chosen by the environment fills in a
// missing key) and written readable by its owner only.

#include <QSettings>
#include <QString>
#include <QVariant>

namespace tabulo {

namespace reglages {
// False when the settings file could not be written.
bool ecrireUtilisateur(const QString &cle, const QVariant &valeur);
} // namespace reglages

template <typename T>
class Reglage
{
public:
    Reglage(QString cle, T defaut) : m_cle(std::move(cle)), m_defaut(std::move(defaut)) {}

    const QString &cle() const { return m_cle; }

    bool present() const
    {
        QSettings fichier;
        fichier.setFallbacksEnabled(false);
        return fichier.contains(m_cle);
    }

    T valeur() const
    {
        QSettings fichier;
        fichier.setFallbacksEnabled(false);
        const QVariant valeur = fichier.value(m_cle);
        if (!valeur.isValid() || !valeur.canConvert<T>())
            return m_defaut;
        return valeur.value<T>();
    }

    // False when the settings file could not be written: nothing is then
    // reported as stored.
    bool ecrire(const T &valeur) const { return reglages::ecrireUtilisateur(m_cle, QVariant::fromValue(valeur)); }

private:
    QString m_cle;
    T m_defaut;
};

} // namespace tabulo
