#pragma once
// frmUtil_Backup and frmUtil_Restaurar: the drive and folder, the grid of
// declarations (settled ones to copy, or the copies found to restore) and
// "&Ok", "&Todas", "&Cancelar", "&Ajuda". The run goes to the progress window.
#include "backup/lista_copias.hpp"
#include "comum/dialogo_programa.hpp"
#include "lifecycle/lista_declaracoes.hpp"
#include "shell/dialogos_menu.hpp"

#include <filesystem>
#include <functional>
#include <vector>

class QPushButton;
class QTableWidget;

namespace velt::ui {

class EscolhaPasta;

enum class ModoCopia { Gravar, Recuperar };

class JanelaCopia : public DialogoPrograma {
    Q_OBJECT
public:
    JanelaCopia(ModoCopia modo, Programa& programa, Interacao& interacao, QWidget* pai = nullptr);

    // "&Ok": runs the progress window over the selected rows (the current one when none is).
    void executa();
    EscolhaPasta& escolha() { return *escolha_; }
    // Restore: shows the folder that holds this copy's company folder and selects it.
    void escolheCopia(const std::filesystem::path& arquivo);
    std::function<void()> ajuda = [] {};

private:
    void lista();
    void atualizaOk();
    std::vector<int> linhasSelecionadas() const;

    ModoCopia modo_;
    EscolhaPasta* escolha_;
    QTableWidget* grade_;
    QPushButton *ok_, *todas_, *cancelar_, *ajuda_;
    std::vector<LinhaLista> declaracoes_;
    std::vector<CopiaListada> copias_;
};

// The commands "Gravar Cópia de Segurança" and "Recuperar Cópia de Segurança";
// restore with `copia` opens on that copy file.
AbreDialogo DialogoCopia(ModoCopia modo, const std::filesystem::path& copia = {});

}  // namespace velt::ui
