/*
 * Decides whether a font name can be honoured on this machine, directly or through a
 * metric-compatible replacement, and keeps the single program-wide list where missing ones are
 * recorded.
 */
#include "model/police_absente.h"

#include "foundation/fonts.h"
#include "platform/utf8.h"

#include <array>
#include <utility>

namespace model {

namespace {

struct TSubstitution {
    std::string_view Nom;
    std::string_view Remplacante;
};

// Metric-compatible fonts that are installed in place of the Windows ones.
constexpr std::array<TSubstitution, 2> kSubstitutions{{
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
}};

} // namespace

bool IsPoliceDisponible(std::string_view nom) {
    // The requested font comes first; a replacement counts only when it is absent.
    if (foundation::IsPoliceInstallee(nom))
        return true;
    for (const TSubstitution& s : kSubstitutions)
        if (platform::EgalSansCasse(s.Nom, nom))
            return foundation::IsPoliceInstallee(s.Remplacante);
    return false;
}

TPoliceAbsente* TListPoliceAbsente::AddPoliceAbsente(const TAncetre* aObjet,
                                                     std::string aNatureObjet, std::string aInfoSup,
                                                     std::string aPoliceAbs, int32_t aFolio,
                                                     TPoint aPosition) {
    auto p = std::make_unique<TPoliceAbsente>();
    // Only the address is kept, so the object must outlive this entry.
    p->Objet = aObjet;
    p->NatureObjet = std::move(aNatureObjet);
    p->InfoSup = std::move(aInfoSup);
    p->PoliceAbs = std::move(aPoliceAbs);
    p->Folio = aFolio;
    p->Position = aPosition;
    return Add(std::move(p));
}

TListPoliceAbsente& ListePoliceAbsente() {
    // Built on the first call and shared by every caller until the program ends.
    static TListPoliceAbsente liste;
    return liste;
}

} // namespace model
