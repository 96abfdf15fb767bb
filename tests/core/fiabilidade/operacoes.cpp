/*
 * Defines the named operations of the reliability tests. Each pairs a prepara step, which builds
 * the state before in the model folder, with an executa step that runs later after a fresh
 * start-up on a copy. The list is built once in a function-local static and returned by reference,
 * so references to its entries stay valid. Setup uses imports of the fixture files, direct SQL
 * edits and backup copies; renaming the company makes the state before differ from the imported
 * one.
 */
#include "apoio_fiabilidade.hpp"

#include "../lifecycle/apoio_ciclo.hpp"
#include "backup/grava_copia.hpp"
#include "backup/lista_copias.hpp"
#include "backup/recupera_copia.hpp"
#include "base/transicoes.hpp"
#include "decfile/confirma_gravacao.hpp"
#include "decfile/destino.hpp"
#include "import/leitura.hpp"
#include "store/banco.hpp"

namespace fs = std::filesystem;

namespace velt::teste {

namespace {

// The import alone; its error rows stay (no check looks at them).
void importa(Programa& p, InteracaoRoteirizada& ui, const fs::path& arquivo) {
    // Answering Sim to every question lets the import run without a script.
    ui.respostaPadrao(Resposta::Sim);
    LerDisquete(p, ui, arquivo);
}

void renomeia(Programa& p, const std::string& nome) {
    // There is no WHERE, so every declaration row gets the name.
    p.banco->executa("UPDATE DECLARACAO SET No_Nome_Empresarial = ?", nome);
}

}  // namespace

const std::vector<Operacao>& operacoes() {
    static const std::vector<Operacao> ops = {
        {"mudanca_perfil",
         [](Programa& p, InteracaoRoteirizada&) {
             const auto k = criaDeclaracao(p, kCnpjA);
             p.banco->executa("UPDATE APURACAO_SIMPLES_04A SET Linha_01 = ? WHERE In_Declaracao = ?", Moeda::deInteiro(1000), k);
             renomeia(p, "EMPRESA A");
         },
         [](Programa& p, InteracaoRoteirizada&) {
             FormularioNova f(p);
             preenche(f, kCnpjA);
             f.MarcaCaixa(Caixa::Paes, true);
             // The summary callback always chooses Acao, so confirmation goes ahead.
             ConfirmaNova(f, f.programa().DeclaracaoAberta, [](const DadosResumo&) { return EscolhaResumo::Acao; });
         }},
        {"importacao_nova",
         [](Programa& p, InteracaoRoteirizada&) { criaDeclaracao(p, kCnpjB); },
         [](Programa& p, InteracaoRoteirizada& ui) { importa(p, ui, arquivoCompleta()); }},
        {"importacao_substitui",
         [](Programa& p, InteracaoRoteirizada& ui) {
             importa(p, ui, arquivoCompleta());
             // The rename after the import lets the replacing import be told apart from the state
             // before.
             renomeia(p, "DECLARACAO ANTIGA");
         },
         [](Programa& p, InteracaoRoteirizada& ui) { importa(p, ui, arquivoCompleta()); }},
        {"restauracao",
         [](Programa& p, InteracaoRoteirizada& ui) {
             importa(p, ui, arquivoCompleta());
             // The first DECLARACAO row is taken; after one import there is one declaration to
             // copy.
             const auto k = inteiroDe(p.banco->consulta("SELECT In_Declaracao FROM DECLARACAO").campo(0, "In_Declaracao"));
             GravaCopias(p, ui, {p.CaminhoPrograma / "copias", "C:", {}}, {k});
             // The rename comes after the copy, so a complete restore brings back the imported
             // name. The copies folder is the one the restore lists.
             renomeia(p, "DECLARACAO ANTIGA");
         },
         [](Programa& p, InteracaoRoteirizada& ui) {
             ui.respostaPadrao(Resposta::Sim);
             OpcoesRecuperacao o;  // each step of the restore is a transition of the kill tests
             // Each restore step calls PassaTransicao, labelled with the step's integer value.
             o.passo = [](PassoRecuperacao x) { PassaTransicao("recuperacao passo " + std::to_string(static_cast<int>(x))); };
             RecuperaCopias(p, ui, ListaCopias(*p.banco, *p.mensagens, p.CaminhoPrograma / "copias"), o);
         }},
        {"copia_seguranca",
         [](Programa& p, InteracaoRoteirizada& ui) { importa(p, ui, arquivoCompleta()); },
         [](Programa& p, InteracaoRoteirizada& ui) {
             const auto k = inteiroDe(p.banco->consulta("SELECT In_Declaracao FROM DECLARACAO").campo(0, "In_Declaracao"));
             ui.respostaPadrao(Resposta::Sim);
             GravaCopias(p, ui, {p.CaminhoPrograma / "copias", "C:", {}}, {k});
         }},
        {"gravacao_entrega",
         [](Programa& p, InteracaoRoteirizada& ui) { importa(p, ui, arquivoGolden()); },
         [](Programa& p, InteracaoRoteirizada& ui) {
             const auto k = inteiroDe(p.banco->consulta("SELECT In_Declaracao FROM DECLARACAO").campo(0, "In_Declaracao"));
             ui.respostaPadrao(Resposta::Sim);
             ConfirmaGravacao cg(p, ui, {k});
             cg.prepara();
             // Writing happens only when prepara leaves gravar set, and its target is the
             // program's own drive.
             if (cg.estado().gravar) cg.grava(UnidadePrograma(p.CaminhoPrograma));
         }},
        {"compactacao_inicio",
         [](Programa& p, InteracaoRoteirizada& ui) {
             importa(p, ui, arquivoCompleta());
             // ERRO_PENDENCIA is emptied in the model folder before the start-up under test.
             p.banco->executa("DELETE FROM ERRO_PENDENCIA");
         },
         [](Programa&, InteracaoRoteirizada&) {}},  // the child's start-up is the operation
    };
    return ops;
}


}  // namespace velt::teste
