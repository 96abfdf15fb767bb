#pragma once
// Named points between the steps that replace or copy a declaration. A test
// can stop the operation at any of them as if the process had died there.
#include <functional>
#include <string>

namespace velt {

using GanchoTransicao = std::function<void(const std::string& etapa)>;

// Installs the hook (an empty function removes it); returns the previous one.
GanchoTransicao DefineGanchoTransicao(GanchoTransicao gancho);
// Called by the operations at each transition.
void PassaTransicao(const std::string& etapa);

}  // namespace velt
