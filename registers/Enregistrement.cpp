// SPDX-License-Identifier: GPL-3.0-or-later
#include "Enregistrement.h"

#include <QDate>

namespace tabulo::fichiers {

namespace {

// Decimal digits after a blank, or after the minus sign of a negative number.
QString texteSigne(qint64 nombre)
{
    return nombre < 0 ? QString::number(nombre) : QLatin1Char(' ') + QString::number(nombre);
}

QString deuxChiffres(int nombre)
{
    return (nombre < 10 ? QStringLiteral("0") : QString()) + QString::number(nombre);
}

std::optional<int> entier(QStringView texte)
{
    // Digits alone, after an optional minus sign: toInt() would also take a
    // plus sign or surrounding blanks, which no record holds.
    const QStringView chiffres = texte.startsWith(u'-') ? texte.mid(1) : texte;
    if (chiffres.isEmpty() || chiffres.size() > 9)
        return std::nullopt;
    for (QChar c : chiffres) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return texte.toInt();
}

} // namespace

QString construireEnregistrement(const ResultatPartie &resultat)
{
    const QString blanc = QStringLiteral(" ");
    QString ligne;
    ligne += texteSigne(resultat.table) + QStringLiteral("   ");
    if (resultat.justes < 10)
        ligne += blanc;
    ligne += texteSigne(resultat.justes) + QStringLiteral("  ");
    if (resultat.bilan < 100)
        ligne += blanc;
    ligne += texteSigne(resultat.bilan) + QStringLiteral("   ");
    if (resultat.secondes < 100)
        ligne += blanc;
    ligne += texteSigne(resultat.secondes) + QStringLiteral("   ");
    ligne += deuxChiffres(resultat.date.jour) + QLatin1Char('/');
    ligne += deuxChiffres(resultat.date.mois) + QLatin1Char('/');
    ligne += QString::number(resultat.date.annee);
    return ligne;
}

namespace {

// dd/mm/yyyy, as the record writes it, of a day that exists.
QDate date(QStringView texte)
{
    if (texte.size() != 10 || texte.at(2) != u'/' || texte.at(5) != u'/')
        return {};
    const auto jour = entier(texte.sliced(0, 2));
    const auto mois = entier(texte.sliced(3, 2));
    const auto annee = entier(texte.sliced(6, 4));
    if (!jour || !mois || !annee || *jour < 0 || *mois < 0 || *annee < 0)
        return {};
    return QDate(*annee, *mois, *jour);
}

} // namespace

std::optional<Enregistrement> lireEnregistrement(QStringView ligne)
{
    const auto morceaux = ligne.split(u' ', Qt::SkipEmptyParts);
    if (morceaux.size() != 5)
        return std::nullopt;
    const auto table = entier(morceaux[0]);
    const auto justes = entier(morceaux[1]);
    const auto bilan = entier(morceaux[2]);
    const auto secondes = entier(morceaux[3]);
    const QDate jour = date(morceaux[4]);
    if (!table || !justes || !bilan || !secondes || !jour.isValid())
        return std::nullopt;
    if (*table < 2 || *table > 9 || *justes < 0 || *justes > 20 || *bilan > 100 || *secondes < 0)
        return std::nullopt;
    return Enregistrement{*table, *justes, *bilan, *secondes, morceaux[4].toString(), jour};
}

bool ligneDeLaTable(QStringView ligne, int table)
{
    // A line a crash cut short, or a hand edit spoilt, is no game of any table.
    const auto enregistrement = lireEnregistrement(ligne);
    return enregistrement && enregistrement->table == table;
}

} // namespace tabulo::fichiers
