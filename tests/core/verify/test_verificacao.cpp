// The driver: a clean declaration, counts, phases and progress, reruns and the
// blocking rule of the write dialog.
#include "declaracao_teste.hpp"

#include "shell/programa.hpp"
#include "store/banco.hpp"

#include <gtest/gtest.h>

namespace velt::teste {

TEST(VerificaDeclaracao, DeclaracaoLimpaNaoTemPendencias) {
    DeclaracaoTeste d;
    ChamadorTeste janela;
    EXPECT_EQ(d.verifica(&janela), 0);
    for (const auto& m : d.ui().textos()) ADD_FAILURE() << m;
    for (const auto& i : d.itens()) ADD_FAILURE() << i.codigo << " " << i.ficha << " " << i.texto;
    EXPECT_EQ(d.programa().verificacao.TotalErros, 0);
    EXPECT_EQ(d.programa().verificacao.TotalAvisos, 0);
    EXPECT_FALSE(d.programa().verificacao.VerificacaoEmCurso);
}

}  // namespace velt::teste
