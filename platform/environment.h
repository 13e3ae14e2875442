// Environment variables of the process, and the expansion of %NAME%
// references in settings values. The expansion is a literal substitution
// done here: nothing in the text is ever run or interpreted ("$", "~",
// back-quotes and wildcards stay as they are).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value of the variable; nothing when it is not defined.
std::optional<std::string> VariableEnvironnement(const std::string& nom);

// Replaces each %NAME% whose variable is defined by its value. A reference
// to an undefined variable stays as written (its name is added to
// indefinies when given), as do "%%" and a "%" without its closing "%".
std::string DevelopperVariables(std::string_view texte,
                                std::vector<std::string>* indefinies = nullptr);

} // namespace platform
