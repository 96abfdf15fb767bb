/*
 * Applies a held step on undo or redo: the stack's janelaDaFicha gives the form window,
 * JanelaDoPasso picks the window class to cast it to, and that window's aplicaPasso does the work.
 * Only the four step types instantiated at the end are compiled.
 */
#include "forms/comandos_desfazer.hpp"

#include "forms/janela_cadastro.hpp"
#include "forms/janela_grade.hpp"
#include "forms/janela_lista.hpp"
#include "forms/pilha_desfazer.hpp"

namespace velt::ui {

namespace {

// The window class that applies each kind of step.
template <class Passo> struct JanelaDoPasso;
template <> struct JanelaDoPasso<PassoGrade> { using Tipo = JanelaGrade; };
template <> struct JanelaDoPasso<PassoIndicador> { using Tipo = JanelaGrade; };
template <> struct JanelaDoPasso<PassoCadastro> { using Tipo = JanelaCadastro; };
template <> struct JanelaDoPasso<PassoLista> { using Tipo = JanelaLista; };

}  // namespace

template <class Passo>
void ComandoPasso<Passo>::aplica(bool desfazendo) {
    auto* janela = qobject_cast<typename JanelaDoPasso<Passo>::Tipo*>(pilha_.janelaDaFicha(ficha_));
    // An obsolete command is dropped by QUndoStack after this undo or redo.
    if (!janela || !janela->aplicaPasso(passo_, desfazendo)) setObsolete(true);
}

template class ComandoPasso<PassoGrade>;
template class ComandoPasso<PassoIndicador>;
template class ComandoPasso<PassoCadastro>;
template class ComandoPasso<PassoLista>;

}  // namespace velt::ui
