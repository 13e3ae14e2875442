/*
 * Turns the print dialog's choices into a print state and draws a scaled preview of the sheet,
 * with checks of its size and margins against the connected printer. The preview fills one
 * TImpression through RemplirParamImp, then runs ImprimerCote for each pair that CotesImpression
 * lists, replacing the two faces before each pass. Later drawing covers earlier drawing, so the
 * order of the preview's steps matters. ControleMiseEnPage makes a similar comparison from plain
 * numbers and returns a question instead of drawing.
 */
#include "render/print_setup.h"

#include "foundation/checked.h"

namespace render {

using foundation::Arrondi;
using platform::TBrushStyle;
using platform::TPenMode;
using platform::TPenStyle;

// Starts from a default TImpression and fills it field by field. The result describes a single
// pass; for a superposed print the caller must set Face and FaceImplantation again for each side.
TImpression RemplirParamImp(const TChoixImpression& choix, double resolution, int32_t decalageX,
                            int32_t decalageY) {
    TImpression imp;
    imp.DocumentPropre = true;
    // Modes 2 and 3 both give ngColor; they differ only in the palette chosen for p.Couleur below.
    imp.NiveauGrisImpression = choix.ModeCouleur == 0   ? TNiveauGris::ngNB
                               : choix.ModeCouleur == 1 ? TNiveauGris::ngNG
                                                        : TNiveauGris::ngColor;
    imp.NegatifImpression = choix.Negatif;
    imp.FondNegatifFait = false;
    imp.MethodeTexteVerticalImpression = choix.MethodeTexte;
    imp.Resolution = resolution;
    // Written as !(x > 0) so that zero, negative and NaN scales all fall back to 1.0.
    imp.EchelleImpression = choix.Echelle1 || !(choix.Echelle > 0) ? 1.0 : choix.Echelle;
    // LongueurImprimante receives imp as filled so far, so the resolution and scale are set before
    // this call. The subtraction is checked because the offset comes from the caller.
    imp.DecalageImpressionX =
        foundation::SoustraireVerifie(-LongueurImprimante(imp, false, 762), decalageX);
    imp.DecalageImpressionY =
        foundation::SoustraireVerifie(-LongueurImprimante(imp, false, 762), decalageY);
    imp.DepVardo = choix.DepVardo;
    imp.CouleurOption = choix.CouleurOption;
    imp.Option = choix.Option;

    TParamImpKV& p = imp.ParamImp;
    p.Lisser = choix.Lisser;
    p.Bordure = choix.Bordure;
    p.PMVide = choix.PMVide;
    p.Image = choix.Image;
    p.Champ = choix.Champ;
    // Cote 3 also lands on fCu, which is just a starting value: the superposed passes overwrite
    // it.
    p.Face = choix.Cote == 1 ? TFace::fCo : choix.Cote == 2 ? TFace::fIm : TFace::fCu;
    p.FaceImplantation = choix.CMSCu ? TFace::fCu : TFace::fCo;
    p.Couleur = choix.ModeCouleur == 3 ? choix.JeuCouleur : choix.CouleurOption;
    p.Pastille.Trou = choix.Trou;
    p.Pastille.Num = choix.Numero;
    p.Pastille.TrouCMS = choix.TrouCMS;
    p.Titre.Text = choix.TitreCompose;
    p.Titre.Pos = choix.PositionTitre == 1   ? TPositionTitre::tHaut
                  : choix.PositionTitre == 2 ? TPositionTitre::tBas
                                             : TPositionTitre::tNone;
    return imp;
}

// The order of the pairs is the drawing order: copper side, component side, then the silkscreens.
// With Cote 3, Sup1 and ImCo ticked and CMSCu true, the result is (fCu, fCu), (fIm, fCo).
std::vector<std::pair<TFace, TFace>> CotesImpression(const TChoixImpression& choix) {
    std::vector<std::pair<TFace, TFace>> cotes;
    const TFace cms = choix.CMSCu ? TFace::fCu : TFace::fCo;
    switch (choix.Cote) {
    case 0:
        cotes.emplace_back(TFace::fCu, cms);
        break;
    case 1:
        cotes.emplace_back(TFace::fCo, cms);
        break;
    case 2:
        cotes.emplace_back(TFace::fIm, cms);
        break;
    default:
        if (choix.Sup1)
            cotes.emplace_back(TFace::fCu, cms);
        if (choix.Sup2)
            cotes.emplace_back(TFace::fCo, cms);
        // These four silkscreens each name their own component group, so CMSCu has no influence on
        // them.
        if (choix.ImCuCo)
            cotes.emplace_back(TFace::fIm, TFace::fCuCo);
        if (choix.ImCu)
            cotes.emplace_back(TFace::fIm, TFace::fCu);
        if (choix.ImCo)
            cotes.emplace_back(TFace::fIm, TFace::fCo);
        if (choix.ImMi)
            cotes.emplace_back(TFace::fIm, TFace::fMixte);
        break;
    }
    return cotes;
}

std::string TitreCompose(const std::string& titre, const std::string& date,
                         const std::string& heure) {
    std::string s = titre;
    // A separator needs text on both sides. Title "A" with no date and time "10:00" gives "A /
    // 10:00"; without a title, a date and time are joined by the second separator alone.
    if (!titre.empty() && (!date.empty() || !heure.empty()))
        s += " / ";
    s += date;
    if (!date.empty() && !heure.empty())
        s += " / ";
    s += heure;
    return s;
}

std::string DessinerApercu(Canvas& canvas, const TChoixImpression& choix,
                           const model::TVardo& vardo) {
    // The empty answer here means that nothing was compared, not that the page fits.
    if (!ImprimanteConnectee()) {
        canvas.Font = platform::TCanvasFont{};
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextAlign = platform::TA_LEFT | platform::TA_TOP;
        canvas.TextOut(10, 20, "Aucune imprimante connectée");
        return {};
    }
    const model::T1Feuille& f = *vardo.Dive.Feuille;
    const TPage pv = PageFeuille(f);
    const int32_t cote = canvas.Largeur();
    int32_t w, h;
    // The sheet's height (portrait) or width (landscape) takes the full canvas side, and the other
    // dimension follows from the proportions.
    if (pv.Orientation == model::TOrientationImprimante::poLandscape) {
        w = cote;
        h = Arrondi(static_cast<double>(w) * pv.Y / pv.X);
    } else {
        h = cote;
        w = Arrondi(static_cast<double>(h) * pv.X / pv.Y);
    }
    // Pixels per hundredth of a millimetre. A 21000 x 29700 portrait sheet on a 594-pixel canvas
    // gives w = 420 and k = 0.02, so a 500 margin becomes 10 pixels.
    const double k = static_cast<double>(w) / pv.X;
    auto px = [k](int32_t v) { return Arrondi(v * k); };

    // Paper and background.
    canvas.Pen = {platform::clWhite, 1, TPenStyle::psSolid, TPenMode::pmCopy};
    canvas.Brush = {0xC0C0C0, TBrushStyle::bsSolid};
    canvas.FillRect({0, 0, canvas.Largeur(), canvas.Hauteur()});
    canvas.Brush = {platform::clWhite, TBrushStyle::bsSolid};
    canvas.FillRect({0, 0, w, h});

    // The printer's page, margins in whole millimetres.
    const TPage pi = PageImprimante(pv.Orientation, true);
    // The printer's margins are measured from the edges of the drawn sheet, even when the
    // printer's own paper has another size.
    const platform::TRect imprimable{px(pi.mG), px(pi.mH), w - px(pi.mD), h - px(pi.mB)};

    // The board, side after side, as it prints.
    TChoixImpression c = choix;
    // Works on a copy, so the placeholder shows where the title will go without changing the
    // caller's choices.
    if (c.PositionTitre != 0 && c.TitreCompose.empty())
        c.TitreCompose = "[Composition non définie]";
    // An inch is 2540 hundredths of a millimetre, so k * 2540 is the preview's resolution in
    // pixels per inch: 50.8 when k is 0.02.
    TImpression imp = RemplirParamImp(c, k * 2540, 0, 0);
    imp.ZoneImprimable = imprimable;
    for (const auto& [face, implantation] : CotesImpression(c)) {
        imp.ParamImp.Face = face;
        imp.ParamImp.FaceImplantation = implantation;
        ImprimerCote(canvas, imp, vardo);
    }

    // What the printer cannot reach stays white.
    canvas.Brush = {platform::clWhite, TBrushStyle::bsSolid};
    // These bands must come after the board, since they paint over whatever was drawn there, and
    // before the margin lines, which they would otherwise hide.
    canvas.FillRect({1, 1, w - 1, imprimable.Top});
    canvas.FillRect({1, 1, imprimable.Left, h - 1});
    canvas.FillRect({1, imprimable.Bottom, w - 1, h - 1});
    canvas.FillRect({imprimable.Right, 1, w - 1, h - 1});

    // Sheet margins.
    canvas.Pen = {platform::clBlack, 1, TPenStyle::psDot, TPenMode::pmCopy};
    // The clear brush keeps Rectangle from filling over the board; the red paper outline below
    // relies on it too.
    canvas.Brush = {platform::clWhite, TBrushStyle::bsClear};
    canvas.Rectangle(px(pv.mG), px(pv.mH), w - px(pv.mD), h - px(pv.mB));

    // Paper check.
    const bool papier =
        static_cast<int64_t>(pi.X) + 50 < pv.X || static_cast<int64_t>(pi.Y) + 50 < pv.Y;
    // A sheet may exceed the printer's paper by up to 50, half a millimetre: 21000 against 20950
    // passes, against 20949 it does not. The red frame shows the printer's paper from the same top
    // left corner.
    if (papier) {
        canvas.Pen = {TColor{0x0000FF}, 2, TPenStyle::psSolid, TPenMode::pmCopy};
        canvas.Rectangle(0, 0, px(pi.X), px(pi.Y));
    }
    // Margin check.
    bool marges = false;
    canvas.Pen = {TColor{0x0000FF}, 1, TPenStyle::psDot, TPenMode::pmCopy};
    // Drawing a line also records the failure, so the warning text below depends on these calls.
    // Equal margins pass.
    auto ligne = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        marges = true;
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    if (pv.mH < pi.mH)
        ligne(0, imprimable.Top, w, imprimable.Top);
    if (pv.mB < pi.mB)
        ligne(0, imprimable.Bottom, w, imprimable.Bottom);
    if (pv.mD < pi.mD)
        ligne(imprimable.Right, 0, imprimable.Right, h);
    if (pv.mG < pi.mG)
        ligne(imprimable.Left, 0, imprimable.Left, h);

    std::string texte = papier && marges ? "Feuille + marge trop petites"
                        : papier         ? "Feuille trop petite"
                        : marges         ? "Marges trop petites"
                                         : "";
    // The sheet notice goes in front of any other warning, joined by " - ", and stands alone when
    // there is none.
    if (!FeuilleValide(f))
        texte = "Taille de feuille non valide: A4 utilisée" + (texte.empty() ? "" : " - " + texte);
    return texte;
}

std::string ControleMiseEnPage(int32_t largeur, int32_t hauteur, bool paysage, int32_t margeH,
                               int32_t margeB, int32_t margeD, int32_t margeG) {
    if (!ImprimanteConnectee())
        return {};
    int32_t x = 0, y = 0, h = 0, b = 0, d = 0, g = 0;
    DimensionsImprimante(x, y, paysage);
    MargesImprimante(h, b, d, g, true);
    // The tolerance is 100 here, a full millimetre, against 50 in the preview, so a sheet 80 too
    // wide is flagged there but not here. Widening to 64 bits keeps the sum from overflowing.
    const bool papier =
        static_cast<int64_t>(x) + 100 < largeur || static_cast<int64_t>(y) + 100 < hauteur;
    // Each word brings its own leading space, so an empty string also means that no margin is too
    // small.
    std::string mots;
    if (margeH < h)
        mots += " Haute";
    if (margeB < b)
        mots += std::string(" ") + "Basse";
    if (margeD < d)
        mots += std::string(" ") + "Droite";
    if (margeG < g)
        mots += std::string(" ") + "Gauche";
    if (!papier && mots.empty())
        return {};
    const std::string marges = "Marge(s) ( " + mots + " )" + " " + "trop petite(s)";
    // Without a paper problem, mots cannot be empty here because of the return above. With one,
    // the margin part is added only if some margin failed.
    std::string s = !papier ? marges : mots.empty() ? "Feuille trop petite" : "Feuille + " + marges;
    s += "\r";
    s += "( Par comparaison à l'imprimante connectée )";
    s += "\r\r\r\r";
    s += "Poursuivre  ?";
    return s;
}

} // namespace render
