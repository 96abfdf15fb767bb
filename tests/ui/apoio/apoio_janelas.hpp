#pragma once
// Shared support of the window tests: finding controls and windows, typing
// and choosing as a user does, answering modal windows, screenshots.
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "apoio_testes.hpp"

#include <functional>
#include <memory>

class QTreeWidget;

namespace velt::ui {
class JanelaPrincipal;
}

namespace velt::teste {

// The child control `nome` of `w`; the test stops when it is missing.
template <class T>
T* filho(QWidget* w, const char* nome) {
    auto* c = w->findChild<T*>(nome);
    if (!c) qFatal("controle %s ausente", nome);
    return c;
}

// Types `texto` into the line edit `campo` from its first position.
void digita(QWidget* janela, const char* campo, const char* texto);
// Chooses the item whose data is `codigo` in the combo box `combo`, as a click does.
void escolhe(QWidget* janela, const char* combo, const char* codigo);
// The visible top-level window named `nome`, or nullptr.
QWidget* visivel(const QString& nome);
// Shows `w` and waits until it is the active window.
bool mostraAtiva(QWidget& w);
// Runs `acao` once on the modal window `nome` as soon as it shows. A window
// still open 10 s later is rejected so that a failed step cannot hang the run.
// The flag tells whether the window was found.
std::shared_ptr<bool> quandoAparecer(const QString& nome, std::function<void(QWidget*)> acao);
// A started program in a throw-away folder with its main window at 1024x700,
// shown; the scripted user answers the window's questions.
struct ProgramaNaJanela {
    ProgramaNaJanela();
    ~ProgramaNaJanela();
    PastaTemporaria pasta;
    InteracaoRoteirizada roteiro;
    std::unique_ptr<Programa> programa;
    std::unique_ptr<ui::JanelaPrincipal> janela;
    bool exposta = false;
};

// "Nova Declaração" filled as the user does: CNPJ, start 01/01, ME, cash; then
// "Ok", clicked or, with `comEnter`, focused and pressed with Enter. The flag
// tells whether the dialog was found.
std::shared_ptr<bool> criaPelaNova(ui::JanelaPrincipal& janela, const char* cnpj, bool comEnter = false);

// Indices of the toolbar buttons that are enabled.
QList<int> BotoesHabilitados(const ui::JanelaPrincipal& janela);
// Captions of the top-level nodes of a tree.
QStringList NosDaArvore(QTreeWidget* arvore);
// Object names of the visible controls of ours a person can reach (buttons, boxes,
// fields, lists and grids) whose accessible interface has no name to read.
QStringList SemNomeAcessivel(QWidget* janela);
// Object names (or texts) of the visible labels of `janela` whose text does not
// fit them: cut on the right, or wrapped into more lines than they are tall.
QStringList RotulosCortados(QWidget* janela);
// Offscreen screenshot of `w` into the folder named by VELT_CAPTURAS, if set.
void captura(QWidget* w, const char* arquivo);

}  // namespace velt::teste
