// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A calendar day, as the data files write it (dd/mm/yyyy).

namespace tabulo {

struct Date
{
    int jour = 1;
    int mois = 1;
    int annee = 2000;

    bool operator==(const Date &) const = default;
};

} // namespace tabulo
