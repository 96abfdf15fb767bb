#pragma once
// The platform as the windows see it: the screen from Qt, fonts from Qt's font
// database or fontconfig, regional settings and file systems as on POSIX.
#include "shell/ambiente_sistema.hpp"

namespace velt::ui {

class AmbienteQt : public AmbienteSistemaPosix {
public:
    bool temFonte(const std::string& familia) override;
    int larguraTelaPixels() override;
};

}  // namespace velt::ui
