// Operations on another declaration work on its own profile: verifying,
// preparing the write, printing and importing leave the open declaration alone.
#include "apoio_declaracao.hpp"
#include "decfile/confirma_gravacao.hpp"
#include "import/leitura.hpp"
#include "print/impressao_fichas.hpp"
#include "store/banco.hpp"
#include "store/perfil.hpp"
#include "verify/verificacao_gravacao.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace velt::teste {
namespace {

TEST(PerfilAberto, OperacoesSobreOutraDeclaracaoNaoMudamADeclaracaoAberta) {
    AmbienteGravacao a;
    // The open declaration keeps percentuais majorados at "0" while the other has "1", so confere
    // catches any leak of the other profile into DeclaracaoAberta.
    const auto aberta = a.insereDeclaracao({.cnpj = "11222333000181", .nome = "EMPRESA ABERTA LTDA"});
    DadosDeclaracao outraDados;
    outraDados.cnpj = "99888777000166";
    outraDados.nome = "OUTRA EMPRESA LTDA";
    outraDados.majorados = "1";
    const auto outra = a.insereDeclaracao(outraDados);
    a.insereRepresentante(outra);
    Programa& p = a.p();
    ASSERT_TRUE(CarregaPerfil(p.DeclaracaoAberta, *p.banco, aberta));
    // A copy taken before the operations; each confere call compares the live profile with it.
    const PerfilDeclaracao antes = p.DeclaracaoAberta;
    auto confere = [&](const char* operacao) {
        EXPECT_EQ(p.DeclaracaoAberta.In_Declaracao, antes.In_Declaracao) << operacao;
        EXPECT_EQ(p.DeclaracaoAberta.Nu_CNPJ.str(), antes.Nu_CNPJ.str()) << operacao;
        EXPECT_EQ(p.DeclaracaoAberta.In_PercentuaisMajorados.str(), "0") << operacao;
    };

    // Only a non-negative item count is required here; what matters is that confere passes
    // afterwards.
    EXPECT_GE(VerificaParaGravacao(p, a.ui, outra).itens, 0);
    confere("verificação para gravação");

    // The write dialog holds its own profile: perfil() and identidade() show the other declaration
    // while the open one stays as it was.
    ConfirmaGravacao cg(p, a.ui, {outra});
    cg.prepara();
    EXPECT_EQ(cg.perfil().Nu_CNPJ.str(), "99888777000166");
    EXPECT_EQ(cg.identidade().nome, "OUTRA EMPRESA LTDA");
    confere("diálogo de gravação");

    Impressora imp(&a.ui);
    ImprimeFichaDaDeclaracao(p, imp, static_cast<std::int32_t>(outra), "04B");
    ASSERT_EQ(imp.documentos().size(), 1u);
    confere("impressão");

    const auto arquivo = a.pasta.caminho() / "nada.txt";
    // A file with only a short header is meant to be refused, which shows that a failed import
    // also leaves the open profile alone.
    std::ofstream(arquivo) << "TRELMORA2008 cabecalho curto\r\n";
    const auto r = LerDisquete(p, a.ui, arquivo);
    EXPECT_FALSE(r.importada);
    confere("importação");
}

}  // namespace
}  // namespace velt::teste
