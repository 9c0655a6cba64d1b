#pragma once

// A user setting of the program: its key and its default live together, and
// its type is fixed once. The settings file is the one QSettings keeps for the
// organisation and application set in main().

#include <QSettings>
#include <QString>
#include <QVariant>

namespace tabulo {

template <typename T>
class Réglage
{
public:
    Réglage(QString clé, T défaut) : m_clé(std::move(clé)), m_défaut(std::move(défaut)) {}

    const QString &clé() const { return m_clé; }
    const T &défaut() const { return m_défaut; }

    bool présent() const { return QSettings().contains(m_clé); }

    T valeur() const
    {
        const QVariant valeur = QSettings().value(m_clé);
        if (!valeur.isValid() || !valeur.canConvert<T>())
            return m_défaut;
        return valeur.value<T>();
    }

    // False when the settings file could not be written: nothing is then
    // reported as stored.
    bool écrire(const T &valeur) const
    {
        QSettings réglages;
        réglages.setValue(m_clé, QVariant::fromValue(valeur));
        réglages.sync();
        return réglages.status() == QSettings::NoError;
    }

private:
    QString m_clé;
    T m_défaut;
};

} // namespace tabulo
