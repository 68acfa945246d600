#pragma once
// What a mouse player may choose for a cell (the number panel, the candidate pop-up's pencil
// marks): which symbols can be written or marked there, which are ticked, and whether the
// eraser has anything to take away. The same entry rule as typing: a symbol that another
// cell of the row, column or block holds cannot be written, a protected given cannot be
// changed, pencil marks live only in empty cells.

#include "model/GridModel.h"
#include "play/PlayGrid.h"

namespace kel {

struct CellOffer {
    CandidateMask Allowed = 0;  // bit i: the i-th symbol can be chosen
    CandidateMask Ticked = 0;   // bit i: the cell holds the i-th symbol, or its pencil mark
    bool CanErase = false;      // the cell has a symbol or pencil marks that may be removed
};

// The offer for cell k (1-based) when choosing writes symbols (`pencil` false) or toggles
// pencil marks (`pencil` true), under the givens rule; nothing for a cell outside the grid.
CellOffer OfferFor(const PlayGrid& play, int cell, bool pencil, Givens givens);

} // namespace kel
