#include "play/CellOffer.h"

namespace kel {

namespace {
CandidateMask MaskOfSymbols(const PlayGrid& play, std::string_view symbols) {
    CandidateMask mask = 0;
    for (const char s : symbols)
        if (const int i = play.SymbolIndex(s); i >= 0) mask = static_cast<CandidateMask>(mask | (1u << i));
    return mask;
}
} // namespace

CellOffer OfferFor(const PlayGrid& play, int cell, bool pencil, Givens givens) {
    CellOffer offer;
    if (cell < 1 || cell > play.CellCount()) return offer;
    const char own = play.Symbol(cell);
    const CandidateMask marks = play.Marks(cell);
    if (play.IsLocked(cell, givens)) {
        // A protected given: shown, but nothing can be chosen or erased.
        if (!pencil) offer.Ticked = MaskOfSymbols(play, std::string_view(&own, 1));
        return offer;
    }
    offer.CanErase = own != 0 || marks != 0;
    const CandidateMask choices = MaskOfSymbols(play, play.ComputeCellChoices(cell));
    if (pencil) {
        // Marks go only into empty cells; a mark that no longer fits can still be taken away.
        if (own) return offer;
        offer.Allowed = static_cast<CandidateMask>(choices | marks);
        offer.Ticked = marks;
    } else {
        offer.Allowed = choices;
        if (own) offer.Ticked = MaskOfSymbols(play, std::string_view(&own, 1));
    }
    return offer;
}

} // namespace kel
