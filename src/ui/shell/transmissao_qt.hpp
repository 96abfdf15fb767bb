#pragma once
// The hand-off of written declarations from the windows: the command
// "&Transmitir via Internet..." and the function the windows call per file.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/dialogos_menu.hpp"

class QWidget;

namespace velt {
struct Programa;
class Interacao;
class CarregadorTransvia;
}  // namespace velt

namespace velt::ui {

// TransmiteDeclaracao from a window: (file, calling window, identification
// text, certificate flag) → transmitted. The calling window is disabled while
// the library runs and its native id is passed to it; frmTransvia is shown
// when the transmission program is missing or too old.
using TransmiteNaJanela =
    std::function<bool(const std::filesystem::path&, QWidget*, const std::string& identificacao, bool certificado)>;

// `carregador` empty: the library is loaded with dlopen. `ajuda` opens a help topic.
TransmiteNaJanela CriaTransmissao(const Programa& p, Interacao& ui, std::function<void(int)> ajuda = {},
                                  std::shared_ptr<CarregadorTransvia> carregador = nullptr);

// The command: frmTransvia without the transmission program's settings file,
// otherwise the drive window in transmission mode.
ResultadoDialogo TransmitirViaInternet(ContextoDialogo& c);

}  // namespace velt::ui
