// The keyboard of a footprint window and the commands that act on the whole
// footprint: rotation, mirrors, deleting every contour or pad, the
// automatic pad repetition, the routing-pitch report and the direct print.
#include "footprint/editor/child.h"
#include "footprint/editor/command_table.h"
#include "footprint/editor/main_frame.h"
#include "footprint/footprint_print.h"
#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/version.h"
#include "platform/errors.h"
#include "render/ui/printer.h"

#include <string_view>

namespace footprint {

namespace {

using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TTypeMessage;

// Turns key presses and menu commands into changes of the whole footprint, and builds its pitch
// report and direct print. Arrow keys and Escape are handled on key down, while typed characters
// are looked up in the command table, which calls the matching handler. Changes go to Commande as
// a function that edits Cp and returns whether it did so; only the later presses of an arrow run
// edit Cp directly. Rotation, mirrors and the two bulk deletions can first put a Yes/No question,
// and a No leaves before Commande is reached. Rotation and mirrors share the view's Origine1 as
// their fixed point, and pad repetition draws on state held by the editing modes.
bool Confirmer(const std::string& texte) {
    return foundation::AfficherMessage(texte, TTypeMessage::Confirmation,
                                       TBoutonsMessage::OuiNon) == TReponseMessage::Oui;
}

} // namespace

void TChild::FormKeyDown(QObject* /*sender*/, int& key, platform::TShiftState /*shift*/) {
    int32_t dx = 0;
    int32_t dy = 0;
    // The arrow step follows the snap setting of this view, passed through ArrondiPair, so
    // changing the snap changes how far one press moves the footprint.
    const int32_t pas = document::ArrondiPair(Vue.Accro);
    switch (key) {
    case Qt::Key_Left:
        dx = -pas;
        break;
    case Qt::Key_Right:
        dx = pas;
        break;
    case Qt::Key_Up:
        // Y grows downwards, so Up is the negative direction: with a step of 10, Up moves by {0,
        // -10} and Down by {0, 10}.
        dy = -pas;
        break;
    case Qt::Key_Down:
        dy = pas;
        break;
    case Qt::Key_Escape:
        // The editing modes end the action under way, or say it goes on.
        FinDeplacementClavier();
        // Keys can be handled with no mode object present; the arrow run is closed in either case.
        if (Modes)
            Modes->Echap();
        key = 0;
        return;
    default:
        // Another key ends a run of arrow moves.
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt)
            FinDeplacementClavier();
        return;
    }
    // Zeroing the caller's key marks the arrow as consumed. The default branch returns before this
    // and leaves its key untouched, so the caller can still act on it.
    key = 0;
    // One undo level for a run of presses; each press marks the footprint
    // modified.
    const auto deplacer = [this, dx, dy] {
        Cp->Deplacer({dx, dy});
        return true;
    };
    // The first press of a run goes through Commande, and later ones call the same function
    // directly so that they add no undo level. Five presses of Right at a step of 10 therefore
    // move by 50 under one level. The flag stays set until FinDeplacementClavier ends the run,
    // which is why commands that must not join it have to end it first.
    if (!deplacementClavier_) {
        Commande("Déplacer l'empreinte", deplacer);
        deplacementClavier_ = true;
    } else {
        // This path runs outside Commande, so it reports its own errors. DocumentModifie comes
        // after the move and is skipped when the move throws.
        try {
            deplacer();
            DocumentModifie();
        } catch (const platform::EErreur& e) {
            foundation::AfficherMessage(e.what());
        }
    }
}

// The key table: the command that declares the key typed (a small letter
// reaches its capital's), or the status bar says it does nothing.
void TChild::FormKeyPress(QObject* /*sender*/, char32_t& key) {
    const char32_t k = key;
    // Control characters such as Enter, Backspace and Escape, and Delete (0x7F), leave silently
    // here; without this test they would bring up the inactive-key message.
    if (k < 0x20 || k == 0x7F)
        return;
    const TDeclarationCommande* d = CommandeDeTouche(k);
    if (d == nullptr || d->Executer == nullptr) {
        frame_->AfficherMessageStatut("Touche non active");
        return;
    }
    // The handler gets the key as the table declares it.
    const bool declaree = std::u32string_view(d->Touches).find(k) != std::u32string_view::npos;
    // A character found in Touches is passed as typed. Otherwise it is a small letter matched
    // through its capital, and the subtraction converts it: 'r' becomes 'R' when only 'R' is
    // declared. If both are declared, 'r' stays 'r', so a handler can tell them apart.
    TAppelCommande a{frame_, this, declaree ? k : k - U'a' + U'A'};
    d->Executer(a);
}

// ---- Whole-footprint commands

bool TChild::MenuRotation(int32_t angle, bool demander) {
    // With demander false the question is skipped and the rotation runs at once. The return value
    // tells whether the user went on; it is not the result of the rotation itself.
    if (demander &&
        !Confirmer("L'empreinte va effectuer une rotation de " + std::to_string(angle) + " " + "°" +
                   "," + "\r" + "dans le sens horaire, par rapport à l'origine du repère." + "\r" +
                   "  ( Rappel: Touche O pour changer cette origine )" + "\r\r\r\r" +
                   "Poursuivre  ?"))
        return false;
    Commande("Tourner l'empreinte", [this, angle] {
        Cp->Tourner(Vue.Origine1, angle);
        return true;
    });
    return true;
}

namespace {

// The questions and labels of the two kinds of mirror.
struct TMiroir {
    // Horizontal and Vertical are alternatives chosen by the direction asked for; the other texts
    // serve both directions. Op is the name handed to Commande.
    const char* Horizontal;
    const char* Vertical;
    const char* Effet;
    const char* Rappel;
    const char* Op;
};
// The initialisers are positional, so a field added to or moved in TMiroir must be matched in both
// tables.
constexpr TMiroir kMiroir2D{
    "L'empreinte va effectuer une inversion horizontale",
    "L'empreinte va effectuer une inversion verticale", "( Effet miroir 2D )",
    "  ( Rappel: Touche O pour changer l'origine du repère)", "Inverser l'empreinte (miroir 2D)"};
constexpr TMiroir kMiroir3D{"L'empreinte va effectuer un retournement horizontal",
                            "L'empreinte va effectuer un retournement vertical",
                            "( Effet miroir 3D )", "  ( Rappel: Touche O pour changer l'origine )",
                            "Retourner l'empreinte (miroir 3D)"};

// Shared path of both mirrors: ask, then run faire as one command. The geometry stays in faire, so
// this function only needs hori to choose the wording. It returns false only when the user
// declines.
bool Miroir(TChild& c, const TMiroir& m, bool hori, const std::function<void()>& faire) {
    if (!Confirmer(std::string(hori ? m.Horizontal : m.Vertical) + "\r" + m.Effet + "\r" +
                   "par rapport à l'origine du repère." + "\r" + m.Rappel + "\r\r" +
                   "Poursuivre  ?"))
        return false;
    // faire is captured by reference, which holds only as long as Commande runs the function
    // before returning. An action kept for later would need its own copy.
    c.Commande(m.Op, [&faire] {
        faire();
        return true;
    });
    return true;
}

} // namespace

bool TChild::MenuMiroir2D(bool hori) {
    return Miroir(*this, kMiroir2D, hori, [this, hori] { Cp->Miroir2D(Vue.Origine1, hori); });
}

bool TChild::MenuMiroir3D(bool hori) {
    return Miroir(*this, kMiroir3D, hori, [this, hori] { Cp->Miroir3D(Vue.Origine1, hori); });
}

void TChild::MenuSupContour() {
    // The number shown adds the contour lines and the arcs: 4 lines and 2 arcs give 6. It is
    // worked out before the question, while the lists are still full.
    const int n = Cp->LCo.Count() + Cp->LAr.Count();
    if (!Confirmer("Supprimer TOUS les contours (" + std::to_string(n) + ")" + " " + " ?"))
        return;
    Commande("Supprimer les contours", [this] {
        Cp->SupprimerContour();
        return true;
    });
}

void TChild::MenuSupPastille() {
    if (!Confirmer("Supprimer TOUTES les pastilles (" + std::to_string(Cp->LPa.Count()) + ")" +
                   " " + " ?"))
        return;
    Commande("Supprimer les pastilles", [this] {
        Cp->LPa.FreeObjetPointe();
        // The remembered pad settings restart at number 1, since no numbered pad is left to follow
        // on from. This is done inside the command, so a refusal leaves the number as it was.
        PastilleMem().Numero = 1;
        return true;
    });
}

// Adds one pad per call, continuing the step found between the last two pads. Returning false
// tells Commande that nothing was placed.
void TChild::RepeterPastille() {
    Commande("Placer les pastilles", [this] {
        // The pad mode keeps the last two pads and restarts the count.
        const std::unique_ptr<model::TPastille>& Pas1 = Modes->Etat.Pas1;
        const std::unique_ptr<model::TPastille>& Pas2 = Modes->Etat.Pas2;
        int32_t& ctr = Modes->Etat.RepeatPa.Ctr;
        // The step is worked out only at the start of a series, when Repeter fills RepeatPa from
        // the two pads. Later calls reuse RepeatPa and Pas1, so both must stay unchanged while ctr
        // is above zero.
        if (ctr == 0 && (Pas1 == nullptr || Pas2 == nullptr || !Pas2->Repeter(*Pas1, RepeatPa))) {
            frame_->AfficherMessageStatut("Placement automatique impossible");
            return false;
        }
        // Each pad is placed from Pas1, not from the pad before it, so the factor grows. With IncX
        // 100, the first call moves the copy by 100 and the second by 200.
        const int32_t c = ctr + 1;
        auto p = std::make_unique<model::TPastille>();
        p->Assign(*Pas1);
        p->Deplacer({foundation::MultiplierVerifie(c, RepeatPa.IncX),
                     foundation::MultiplierVerifie(c, RepeatPa.IncY)});
        // The number follows the same factor: with Ini 3 and Inc 2, the first call gives 5 and the
        // second 7. The checked helpers guard the product and the sum against overflow.
        p->Numero = foundation::AjouterVerifie(
            foundation::MultiplierVerifie(RepeatPa.Numero.Inc, c), RepeatPa.Numero.Ini);
        // These values replace the ones Assign copied from Pas1, so the new pad has the position
        // base of Pas1 but the attributes settled in RepeatPa.
        p->Genre = RepeatPa.Genre;
        p->Face = RepeatPa.Face;
        p->FaceIdem = RepeatPa.FaceIdem;
        p->DimCu = RepeatPa.DimCu;
        p->DimCo = RepeatPa.DimCo;
        p->DimTP = RepeatPa.DimTP;
        p->Nom = RepeatPa.Nom;
        p->Gerber = RepeatPa.Gerber;
        p->DGerber = RepeatPa.DGerber;
        Cp->LPa.Add(std::move(p));
        // The count moves on only once the pad is in the list, so an exception before this point
        // leaves the same position to be tried again.
        ctr = c;
        ++PastilleMem().Numero;
        return true;
    });
}

void TChild::MenuVerifierPasRoutage() {
    // The journal page is reached by reference and may hold an earlier report, hence the clearing
    // before anything is written.
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::ZAZ, FileName, "Vérification du pas de routage");
    j.SousTitre("Fichier: " + FileName, "");
    j.SousTitre("Composant: " + Cp->TexteInfo(0), "");
    struct TPas {
        // Pitch in hundredths of a millimetre, as the titles show: 254 is 2.54 mm. It has to be a
        // double because the finer pitches are fractional, such as 15.875 for 0.15875 mm.
        double Pas;
        const char* Titre;
    };
    static constexpr TPas kPas[] = {
        {254, "Vérification au pas entier (2.54 mm): "},
        {127, "Vérification au demi pas (1.27 mm): "},
        {63.5, "Vérification au 1/4 de pas (0.635 mm): "},
        {31.75, "Vérification au 1/8 de pas (0.3175 mm): "},
        {15.875, "Vérification au 1/16 de pas (0.15875 mm): "},
    };
    for (const TPas& t : kPas) {
        j.Texte(t.Titre, 0xFF0000, platform::fsBold);
        // A new list for each pitch keeps the pads that failed one test from being listed again
        // under the next.
        foundation::TStringList sl;
        if (Cp->VerifAupasR(sl, t.Pas)) {
            j.Texte("Toutes les pastilles sont à ce pas", 0x008000, 0);
        } else {
            j.Texte("Les pastilles suivantes ne sont pas au pas: ", 0x0000FF, platform::fsBold);
            for (int i = 0; i < sl.Count(); ++i)
                j.Texte(sl[i]);
        }
        j.LigneVide();
    }
    j.Terminer(true);
}

void TChild::Btn_Print() {
    // Nothing is drawn or reported when the preparation returns false.
    if (!render::PreparerImprimanteDirecte(this))
        return;
    try {
        QPrinter& imprimante = render::ImprimanteQt();
        const render::TDescriptionImprimante d = render::DecrireImprimanteQt(imprimante);
        const platform::TColor contour = OptionCourante().Couleur[1];
        // The print settings depend on the printer's resolution, so the printer is described
        // before they are built.
        render::TImpression imp = ImpressionEmpreinte(d.Resolution, contour);
        render::TTravailImprimanteQt travail(imprimante);
        travail.DefinirTitre(FileName);
        // Declared after travail, the guard is destroyed before it, so it still has a live job to
        // act on if drawing throws.
        render::TGardeTravail garde(travail);
        travail.Commencer();
        ImprimerEmpreinte(travail.Page(), imp, *Cp, contour);
        travail.Terminer();
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
}

} // namespace footprint
