#pragma once

// A user setting of the program: its key and its default live together, and
// its type is fixed once. The settings file is the one QSettings keeps for the
// organisation and application set in main().

#include <QSettings>
#include <QString>
#include <QVariant>

namespace tabulo {

template <typename T>
class Reglage
{
public:
    Reglage(QString cle, T defaut) : m_cle(std::move(cle)), m_defaut(std::move(defaut)) {}

    bool present() const { return QSettings().contains(m_cle); }

    T valeur() const
    {
        const QVariant valeur = QSettings().value(m_cle);
        if (!valeur.isValid() || !valeur.canConvert<T>())
            return m_defaut;
        return valeur.value<T>();
    }

    // False when the settings file could not be written: nothing is then
    // reported as stored.
    bool ecrire(const T &valeur) const
    {
        QSettings reglages;
        reglages.setValue(m_cle, QVariant::fromValue(valeur));
        reglages.sync();
        return reglages.status() == QSettings::NoError;
    }

private:
    QString m_cle;
    T m_defaut;
};

} // namespace tabulo
