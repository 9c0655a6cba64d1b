# SPDX-License-Identifier: GPL-3.0-or-later
"""What paquet_construction left in the packages folder, for the tests that
read it after it."""

import glob
import os


def paquet_construit(paquets):
    """The one binary package built; None, said, where the build was skipped
    or has not run yet (the caller then skips too)."""
    debs = glob.glob(os.path.join(paquets, "tabulo_*_amd64.deb"))
    if not debs:
        print(f"pas de paquet dans {paquets} (paquet_construction sauté ou pas encore lancé) : test sauté")
        return None
    if len(debs) != 1:
        raise SystemExit(f"ÉCHEC : il faut un .deb dans {paquets} : {debs}")
    return debs[0]
