/*
 * Holds the single version record of the converter and builds the header lines of its files from
 * it. InitialiserVersion changes the record in place and VersionConvertisseur hands out a
 * reference to it, so a later change shows through references already taken and in headers built
 * afterwards.
 */
#include "converter/converter_version.h"

#include "foundation/text_record.h"
#include "model/footprint_file.h"

namespace converter {

namespace {

foundation::TVersionLogiciel& Record() {
    // Built on the first call, so the record is usable even if InitialiserVersion has not run.
    static foundation::TVersionLogiciel v = [] {
        foundation::TVersionLogiciel r;
        r.Haute = 7;
        r.Basse = 0;
        r.DateDeSortie = "21 janvier 2007";
        return r;
    }();
    return v;
}

} // namespace

void InitialiserVersion(int kind) {
    foundation::TVersionLogiciel& v = Record();
    switch (kind) {
    case 0:
        v.Haute = 3;
        v.Basse = 0;
        break;
    case 1:
    case 2:
        v.Haute = 7;
        v.Basse = 0;
        break;
    case 3:
        v.Haute = 1;
        v.Basse = 2;
        break;
    case 6:
        v.Haute = 1;
        v.Basse = 3;
        break;
    default:
        break;
    }
    v.DateDeSortie = "21 janvier 2007";
    v.LettreVersion.clear();
}

const foundation::TVersionLogiciel& VersionConvertisseur() {
    return Record();
}

std::string TexteVersion(const foundation::TVersionLogiciel& v) {
    std::string r =
        "Version " + std::to_string(v.Haute) + "." + std::to_string(v.Basse) + v.LettreVersion;
    if (v.Beta)
        r += " Béta ( " + v.DateDeSortie + " )";
    return r;
}

foundation::TStringList EnTeteFichier(std::string_view magic,
                                      const foundation::TVersionLogiciel& v) {
    foundation::TStringList sl;
    sl.Add(std::string(magic));
    sl.Add(foundation::EnTeteSection("#Version"));
    sl.Add(foundation::TexteVersionChamps(v));
    sl.Add(model::TexteAuteur() + std::string(foundation::kCarChamp) +
           std::string(kEditeurConvertisseur) + std::string(foundation::kCarChamp));
    // Two versions meet in the header: the caller's v gives the third line, while this last line
    // comes from the converter's record whatever v holds.
    sl.Add(converter::TexteVersion(VersionConvertisseur()) + std::string(foundation::kCarChamp));
    return sl;
}

} // namespace converter
