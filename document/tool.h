// The tools of a document window, without widgets: the events a tool gets
// (a mouse event in pixels of the drawing surface, a key, the end of the
// action under way), what it needs of its window (IContexteOutil: the
// document, the view, the overlay, the change of its action and the
// messages) and the tool itself (IOutil). A program's tools know the real
// class of their document; the window only routes events to them.
#pragma once

#include "document/action_change.h"
#include "document/view_geometry.h"
#include "model/ancetre.h"
#include "platform/canvas.h"
#include "platform/graphics_types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace document {

// A rectangle of pixels, corners included.
struct TCadreEcran {
    int32_t Gauche = 0, Haut = 0, Droite = 0, Bas = 0;
    bool operator==(const TCadreEcran&) const = default;
};

// The mouse button of an event (none for a move).
enum class TBoutonSouris : uint8_t { Aucun, Gauche, Droit, Milieu };

// A mouse event of the drawing surface.
struct TSouris {
    TBoutonSouris Bouton = TBoutonSouris::Aucun;
    // Modifier keys and the buttons held, the pressed one included.
    platform::TShiftState Shift = 0;
    int32_t X = 0;
    int32_t Y = 0;
};

// What reaches a tool: a mouse event in pixels of the drawing surface, a key
// of the window, or the end of the action under way (the mode ends: the
// rubber bands and ghosts go, a moved object goes back).
struct TEvenementOutil {
    enum class TGenre : uint8_t { Appui, Deplacement, Relache, Touche, Terminer };
    TGenre Genre = TGenre::Appui;
    TBoutonSouris Bouton = TBoutonSouris::Aucun;
    // Modifier keys and the buttons held (platform::ss...).
    platform::TShiftState Shift = 0;
    int32_t X = 0;
    int32_t Y = 0;
    // The key, in capitals (the typed character for h and j).
    char32_t Touche = 0;
    // The cursor on the document without snapping, for keys.
    platform::TPoint Curseur{};
};

// The cursors the modes show.
enum class TCurseurMode : uint8_t { Defaut, Sablier, Zoom, Cadre, Main };
// "ZOOM", "CADRE", "MAIN"; empty for the arrow and the hourglass.
const char* NomCurseurMode(TCurseurMode c);

// A drawing in screen pixels of the window (on the canvas it is given).
using TDessinCalque = std::function<void(platform::Canvas&)>;

// What a tool draws above the window's kept image.
class ICalqueOutil {
public:
    virtual ~ICalqueOutil() = default;
    // A ghost in an inverting pen: the same drawing again takes it away.
    virtual void Inverser(const TDessinCalque& dessin) = 0;
    // A mark in that colour (its own colours when none) over the image.
    virtual void Marquer(const TDessinCalque& dessin, std::optional<platform::TColor> couleur) = 0;
    // The marks' pixels the drawing covers show the image again.
    virtual void Demarquer(const TDessinCalque& dessin) = 0;
    // No ghost and no mark any more.
    virtual void Effacer() = 0;
};

// What a tool needs of its window.
class IContexteOutil {
public:
    virtual ~IContexteOutil() = default;
    // The document of the window, as its root object.
    virtual model::TAncetre& Document() = 0;
    // Zoom, scroll positions and steps of the window.
    virtual TVueEcran Vue() const = 0;
    virtual ICalqueOutil& Calque() = 0;
    // Every change the tool makes goes through the change of its action.
    virtual TChangementAction& Changement() = 0;
    // The status line; with an alert, a beep before the text.
    virtual void AfficherStatut(const std::string& texte) = 0;
    virtual void AfficherAlerte(const std::string& texte) = 0;
    // The mouse hint: what the left button, the right button and Escape do.
    virtual void AfficherAideSouris(std::string_view gauche, std::string_view droite,
                                    std::string_view echap) = 0;
    virtual void DefinirCurseur(TCurseurMode c) = 0;
};

// The document point under the pixel (x, y) of the context's view, snapped
// by kind as EcranVersCircuit does.
platform::TPoint PointDocument(const IContexteOutil& contexte, int32_t x, int32_t y, int genre = 0);

// One tool of a document window.
class IOutil {
public:
    virtual ~IOutil() = default;
    // Every event of the window while the tool is the current one; Terminer
    // ends the action under way.
    virtual void Evenement(const TEvenementOutil& e) = 0;
    // An action is under way (between its first press and its end).
    virtual bool EnCours() const = 0;
};

} // namespace document
