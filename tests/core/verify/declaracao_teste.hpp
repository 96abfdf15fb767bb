#pragma once
// A program started on a fresh folder with one complete declaration (key 1)
// written by plain INSERT statements, clean enough that verification finds
// nothing; cases change it with SQL and look at the items recorded.
#include "apoio_testes.hpp"
#include "verify/verificacao.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velt::teste {

struct ItemTeste {
    std::string codigo, ficha, classe, texto, sequencia;
    int linha = 0;
    std::optional<int> coluna;
};

// Records what the driver shows on its window.
struct ChamadorTeste : ChamadorVerificacao {
    std::vector<int> escalas;
    std::vector<std::string> fases;
    bool gerar = false;
    void ProEscala(int v) override { escalas.push_back(v); }
    void LegendaFase(const std::string& t) override { fases.push_back(t); }
    bool confirmaGerar() const override { return gerar; }
};

class DeclaracaoTeste {
public:
    DeclaracaoTeste();

    Programa& programa() { return *p_; }
    Banco& banco() { return *p_->banco; }
    InteracaoRoteirizada& ui() { return ui_; }

    // Statements with literal values, then the profile is read again.
    void sql(const std::vector<std::string>& comandos);
    // Back to the clean declaration.
    void restaura();

    // Runs the driver; the items of the run in the order of ConsultaPendencias.
    int verifica(ChamadorVerificacao* chamador = nullptr);
    std::vector<ItemTeste> itens();
    std::vector<ItemTeste> itens(const std::string& codigo);
    std::vector<std::string> codigos();  // in recording order
    bool tem(const std::string& codigo) { return !itens(codigo).empty(); }

private:
    void insereDeclaracao();
    PastaTemporaria pasta_;
    InteracaoRoteirizada ui_;
    std::unique_ptr<Programa> p_;
};

// A table case: statements that change the clean declaration, the code looked
// for and whether it must be recorded.
struct Caso {
    std::string nome;
    std::vector<std::string> sql;
    std::string codigo;
    bool esperado;
};
// Runs every case on `d`, restoring the declaration in between.
void ConfereCasos(DeclaracaoTeste& d, const std::vector<Caso>& casos);

}  // namespace velt::teste
