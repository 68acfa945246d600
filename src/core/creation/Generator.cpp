#include "creation/Generator.h"

#include <cmath>
#include <vector>

#include "book/Levels.h"
#include "creation/Grading.h"

namespace kel {

namespace {

// Ten complete solution grids per block size, row by row from the top left.
inline constexpr std::string_view Grids3[StoredGridCount] = {
    "147398256682475193539612748378249561915867324264531987796154832853726419421983675",
    "876192435529634187413578926945813762382467591167925348654381279238759614791246853",
    "283714596971265384654938217412689753739451628865327941546893172128576439397142865",
    "734296815685134729291587364157843296423659178869721453346972581512468937978315642",
    "462879135185326974397541862928765413743218659516493287271634598839152746654987321",
    "256381794931467582478259361195632847823714659764895213617543928542978136389126475",
    "645913278781652934293784165516438729974526813832179546358247691167395482429861357",
    "631429875475618329928357416857192634164735298392846751216583947749261583583974162",
    "576821943431697258928354176394578612762913485815246397247165839189732564653489721",
    "725394861914586327836127549148239756679415283253678914481753692392861475567942138",
};
inline constexpr std::string_view Grids4[StoredGridCount] = {
    "7F3D9B51C8A426EGEBC9F4362DG1578AA6182CGDF75E439B5G4278AE63B9F1CDGA5E83D9B6F2C471D39C4F2B7A18E5G621B4C6E7593G8ADF876F5A1G4EDC9B32"
    "15A6G7C23F9DBE483D27BEF8G4CA691598FG3564E12B7DAC4CEBD19A8576G2F3BE8A197CD26F3G54C475A2BF1GE3D86962D1EG839C45AFB7F9G36D45AB871C2E",
    "A69C1EDF2G4B78534GB2A69C7358FD1E53874GB2FE1DC9A61EDF5387C6A92B4G69C4EDFA5BG21738GB2569C41837AFED3871GB25ADEF4C69EDFA3871496C52GB"
    "9C4GDFA632B5E187B2539C4GE7816ADF871EB2536FDAG49CDFA6871EGC9435B2C4GBFA698523DE712538C4GBD17E96FA71ED25389AF6BGC4FA6971EDB4CG8325",
    "684E39CGB1AF25D7G93C1BAF725D4E68FB1A275D84E63CG9D72548E693CG1AFBE694BG3CF71A825DCGB37F1AD82594E6AF718D25694EB3CG5D82964EGB3C71AF"
    "4EG9FCB3AD7168253CFBDA715682G94E1AD76582EG94FB3C2568GE94CFB3D71A94CGA3FB15D7E682B3AF51D72E68CG94715DE2684CG9AFB382E6C4G93AFB5D71",
    "7168D5B3F4GAC9E239CB4A2618ED57FG2FEDCG19756B4A835AG47E8F32C96DB11BACE3G76D428F9543869DF2B75G1ECAG79E5B68ACF1342DF5D214ACE98376GB"
    "DC47265A8G1EFB39BE53GF94D627A81C921A8C3E5FB4DG7668FGB7D193AC254EAG31687D2B9FEC54E625F9CG4A38B1D7CDBF3145GE7692A88479A2EBC1D5G36F",
    "1CDBA3EG62F958473G7826FC45EA9DB16A5EB9487C1D32FGF9425D71GB83AEC6ED2A7C538164BFG9B3F49862AGDCE175G7C1FAD49E5B63285896E1GBF732CAD4"
    "86GD42CA3F9E751BA53CGEBF2471869D9EB7D516CAG8243F241F37895DB6GCEA41E98FA7B3C5DG62C2A51B9ED64GF783DF8G6435E9271BAC7B63CG2D18AF495E",
    "8C25F7B4E91A3DG6D7A42369CF5GEB81BF3GDEA14867C92591E6G8C523DB4F7A3DGF715E8A24B6C95B176A3FDGC924E8E64C8D927B3F15AGA2894CGB56E1F7D3"
    "GE7B3F4C1598DA621963B28AF74DGE5CFA5819ED6CG273B424CD567GAEB3819F7GDAE41632859CFB63B1C5289DFEAG4745F29GD7B1AC683EC89EABF3G476521D",
    "93D2FA56G41C7E8B85B13C7469ED2GFA4EFA9DG2387BC615GC768E1B52AFD34972EFD9A843B61C5GB1G3524CFED798A6C6A57GE38129FDB4D4896BF1ACG5E237"
    "389EB5CF274GA16DFA5G276EDB8149C31B47G39DCF6A85E26D2C148A953EB7GFE7C84FD9B653GA215G3DC8B71AF2649E296BA13GEDC45F78AF14E6257G983BDC",
    "2DF3567A9CGB81E49A4EDCG153F8276B615823FBE47DA9CGCB7GE49812A653DF568A31B74D29EFGCGFE1C2D4BA3576984C379G5F8E61DBA2D9B2A86EGFC74531"
    "E51C7A29DGBF64837G6BF53CA84E1D29F8D91E462753GCBA32A4BD8G691CFE75AE958B13F6D2CG4717G649E5CB8A32FD842F67CD319GBA5EB3CDGFA275E49816",
    "2DCF975E38G16A4BB7681ADG452C9EF35A49C3F2D6EB187GE3G1B4689A7FDC524975AEC38BFDG26162AGFB1D53C789E4C1EBG285A49673DF38FD4679EG12C5BA"
    "A51678EF2D3G4B9C9G3E512C67B4FDA8D48269ABCF5E31G77FBCDG3419A8E62586573C4AF2D9BG1EGE9A85B671432FCDFB24ED91GC8A57361CD32FG7BE65A489",
    "2156EBF8DG7C4A93G98F13C5E64AB7D2DB4A76G9382FE15C37CE2AD4B951FG86BE3G41279586DFCA9625GF83ACDE7B148F7C95AD413B2E6G4A1DBE6C2FG78935"
    "64FBDC7A8392G5E1A29358BE1DCG647FCGE864317AF59D2B15D7F29G6BE43CA85DB9C712F468A3GEFCA23D56GEB9184778G4A9EBC21356FDE3618G4F57ADC2B9",
};

// x rounded to the nearest whole number, ties to even.
int RoundTiesEven(double x) {
    const double f = std::floor(x);
    const double frac = x - f;
    double r = f;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0.0)) r = f + 1;
    return static_cast<int>(r);
}

} // namespace

std::string_view SolutionGrid(int gridSize, int index) {
    if (index < 0 || index >= StoredGridCount) return {};
    return gridSize == 4 ? Grids4[index] : Grids3[index];
}

std::string CreatePuzzle(CreationContext& ctx, Level level) {
    ctx.Creating.Show(ctx.CreatingText.Caption, ctx.CreatingText.Label);

    Grader grader(ctx);
    // With OnlyOneSolution on, the climb keeps a removal only while the puzzle keeps one
    // solution. The stripping and thinning need no test: a puzzle of the first level is
    // finished by placements alone.
    const bool oneSolution = ctx.Settings.OnlyOneSolution;

    int index;
    do {
        index = RoundTiesEven(10 * ctx.Random.Next());
    } while (index >= StoredGridCount);
    const std::string grid(SolutionGrid(ctx.BlockSize, index));
    const int cells = static_cast<int>(grid.size());

    std::vector<int> clues(static_cast<size_t>(cells) + 1, 0);
    for (;;) {
        // Strip to the edge of the first level: remove cells at random while the quick
        // grade stays 0; the removal that raises it is undone.
        std::string work = grid;
        auto cell = [&](int p) -> char& { return work[static_cast<size_t>(p - 1)]; };
        for (;;) {
            int p;
            do {
                p = DrawOneTo(ctx.Random, cells);
            } while (cell(p) == '0');
            const char c = cell(p);
            cell(p) = '0';
            if (!grader.IsFirstLevel(work)) {
                cell(p) = c;
                break;
            }
        }

        // The given cells in cell order; every entry up to last names a given cell.
        int last = -1;
        for (int p = 1; p <= cells; ++p)
            if (cell(p) != '0') clues[static_cast<size_t>(++last)] = p;
        // Shuffle all but the first entry.
        for (int i = 0; i < last; ++i) {
            const int a = DrawOneTo(ctx.Random, last);
            const int b = DrawOneTo(ctx.Random, last);
            std::swap(clues[static_cast<size_t>(a)], clues[static_cast<size_t>(b)]);
        }

        // Thin out within the first level, keeping each possible removal with odds 1/2.
        for (int k = 0; k <= last;) {
            const int p = clues[static_cast<size_t>(k)];
            const char c = cell(p);
            cell(p) = '0';
            if (!grader.IsFirstLevel(work) || ctx.Random.Next() > 0.5) {
                cell(p) = c;
                ++k;
            } else {
                clues[static_cast<size_t>(k)] = clues[static_cast<size_t>(last--)];
            }
        }
        if (level == Level::Easy) {
            ctx.Creating.Close();
            return work;
        }

        // Climb to the level.
        for (int k = 0; k <= last;) {
            const int p = clues[static_cast<size_t>(k)];
            const char c = cell(p);
            cell(p) = '0';
            // The puzzle before this removal has one solution (the grid) with OnlyOneSolution
            // on: the thinned puzzle is solved by placements, and a removal is kept only while
            // the puzzle keeps one solution.
            const Grader::Quick q = oneSolution ? grader.GradeQuicklyIfOneSolution(work, p - 1, c)
                                                : grader.GradeQuickly(work);
            const Level g = q.Level;
            if (oneSolution && !q.OneSolution) {
                // Several solutions: the given stays.
                cell(p) = c;
                ++k;
                continue;
            }
            if (g == level) {
                ctx.Creating.Close();
                return work;
            }
            if (g > level || ctx.Random.Next() > 0.5) {
                cell(p) = c;
                ++k;
            } else {
                clues[static_cast<size_t>(k)] = clues[static_cast<size_t>(last--)];
            }
        }
        // The level was skipped over: a new stripping of the same grid.
    }
}

std::string CreateConfirmedPuzzle(CreationContext& ctx, Level level, const ProgressWindow* cancel) {
    for (;;) {
        std::string puzzle = CreatePuzzle(ctx, level);
        if (GradePuzzle(ctx, puzzle, GradeQuiet) == level) return puzzle;
        if (cancel && cancel->CancelRequested()) return {};
    }
}

} // namespace kel
