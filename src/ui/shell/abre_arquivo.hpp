#pragma once
// A file handed to the program when it starts (opened from a file manager): a
// declaration file is checked, a backup copy is offered for restore.
#include <filesystem>

namespace velt {
struct Programa;
class Interacao;
}  // namespace velt

namespace velt::ui {

class JanelaPrincipal;

void AbreArquivo(JanelaPrincipal& janela, Programa& programa, Interacao& interacao,
                 const std::filesystem::path& arquivo);

}  // namespace velt::ui
