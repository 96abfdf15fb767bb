// velt2008-cli verificar: verifies a declaration and lists its pending items as
// the pending-items window does. Exit 0 with none or with warnings only, 1 with errors.
#include "comum.hpp"

#include "store/banco.hpp"
#include "store/fim_programa.hpp"
#include "store/perfil.hpp"
#include "verify/relacao_pendencias.hpp"
#include "verify/verificacao.hpp"

#include <iostream>

namespace velt::cli {

namespace {

// Progress of the driver, shown on a terminal only (through the interaction).
class ChamadorTerminal : public ChamadorVerificacao {
public:
    explicit ChamadorTerminal(Interacao& ui) : ui_(ui) {}
    void ProEscala(int valor) override { ui_.progresso(fase_, valor, 100); }
    void LegendaFase(const std::string& texto) override { fase_ = texto; }

private:
    Interacao& ui_;
    std::string fase_ = FaseCalculos;
};

void imprimeTexto(const CabecalhoPendencias& c, const std::vector<ItemPendencia>& itens) {
    std::cout << "Relação de Pendências\n"
              << "CNPJ: " << c.cnpj << "   Ano: " << c.ano << "   " << c.tipo << "\n"
              << c.avisos << "\n"
              << c.erros << "\n";
    for (const auto& i : itens)
        std::cout << "\n" << i.colunaFicha() << "\n" << i.colunaClasse() << "\n" << i.colunaMensagem() << "\n";
}

void imprimeJson(int64_t chave, const Programa& p, const CabecalhoPendencias& c,
                 const std::vector<ItemPendencia>& itens) {
    std::cout << "{\"declaracao\": " << chave << ", \"cnpj\": " << json(c.cnpj) << ", \"ano\": " << json(c.ano)
              << ", \"tipo\": " << json(c.tipo) << ", \"totalErros\": " << p.verificacao.TotalErros
              << ", \"totalAvisos\": " << p.verificacao.TotalAvisos << ", \"pendencias\": [";
    bool primeiro = true;
    for (const auto& i : itens) {
        std::cout << (primeiro ? "" : ", ") << "{\"codigo\": " << json(i.codigo) << ", \"classe\": " << json(i.classe)
                  << ", \"ficha\": " << json(i.ficha) << ", \"pasta\": " << json(i.pasta)
                  << ", \"descricao\": " << json(i.descricao) << ", \"linha\": " << i.linha
                  << ", \"coluna\": " << (i.coluna ? std::to_string(*i.coluna) : "null")
                  << ", \"sequencia\": " << json(i.sequencia) << ", \"mensagem\": " << json(i.mensagem) << "}";
        primeiro = false;
    }
    std::cout << "]}\n";
}

const bool registrado = [] {
    comandos().push_back([](CLI::App& app, OpcoesGlobais& g) {
        auto* sub = app.add_subcommand("verificar", "Verifica a declaração e lista as pendências (erros e avisos)");
        static SeletorDeclaracao seletor;
        seletor.adiciona(*sub);
        return Comando{sub, [&g] {
                           InteracaoTerminal ui(g.resposta());
                           auto p = inicia(g, ui);
                           const int64_t chave = seletor.resolve(*p->banco);
                           CarregaPerfil(p->DeclaracaoAberta, *p->banco, chave);
                           ChamadorTerminal janela(ui);
                           const int total = VerificaDeclaracao(*p, janela);
                           if (total < 0) throw FimDoPrograma("A verificação não foi concluída.");
                           if (total == 0)
                               p->mensagens->ExibeMensagem("101150", Botoes::OkInformacao, "Verificação de Pendências");
                           const auto cab = MontaCabecalhoPendencias(*p);
                           const auto itens = LeRelacaoPendencias(*p->banco);
                           if (g.json)
                               imprimeJson(chave, *p, cab, itens);
                           else if (total > 0)
                               imprimeTexto(cab, itens);
                           return p->verificacao.TotalErros > 0 ? CodigoSaida::Recusado : CodigoSaida::Concluido;
                       }};
    });
    return true;
}();

}  // namespace

}  // namespace velt::cli
