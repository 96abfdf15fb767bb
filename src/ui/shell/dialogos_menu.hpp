#pragma once
// The dialogs the main window's commands open and the windows of the forms.
// Each command maps to one entry of DialogoDoComando and each form window to one
// entry of CriaJanelaFicha: replacing a placeholder by the real window is one
// line there. A placeholder says that the function is not yet available.
#include "forms/lista_fichas.hpp"
#include "shell/quadro_comandos.hpp"

#include <functional>
#include <string>

class QWidget;

namespace velt {
struct Programa;
class Interacao;
}  // namespace velt

namespace velt::ui {

struct ContextoDialogo {
    QWidget* pai;
    Programa& programa;
    Interacao& interacao;
    EscolhaImpressao& impressao;
    // Help on a topic number in the program's help window.
    std::function<void(int)> ajuda = [](int) {};
    // The command came from the toolbar's write button (the open declaration is written without choosing).
    bool pelaBarra = false;
};

using AbreDialogo = std::function<ResultadoDialogo(ContextoDialogo&)>;

// The dialog of a command run in the frame ("&Nova..." included) or from a form.
AbreDialogo DialogoDoComando(Comando c);

// The placeholder of a function not yet available: a message naming it.
AbreDialogo DialogoIndisponivel(const std::string& funcao);
std::string TextoIndisponivel(const std::string& funcao);

// The window of a form (a child of the form area, named as the form's window).
// `titulo` is the form's title; forms without their window yet get an empty
// window with that title.
QWidget* CriaJanelaFicha(const JanelaFicha& janela, const std::string& titulo, ContextoDialogo& ctx);

}  // namespace velt::ui
