#pragma once
// Support of the lifecycle tests: a started program on a fresh folder and a
// filled new-declaration form.
#include "apoio_testes.hpp"
#include "lifecycle/confirmacao_nova.hpp"
#include "lifecycle/registro_nova.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"

#include <memory>
#include <string>

namespace velt::teste {

inline constexpr const char* kCnpjA = "11222333000181";
inline constexpr const char* kCnpjB = "12345678000195";

struct ProgramaCiclo {
    PastaTemporaria pasta;
    InteracaoRoteirizada ui;
    std::unique_ptr<Programa> p = iniciaEm(pasta, ui);

    Banco& banco() { return *p->banco; }
    std::string campo(std::int64_t chave, const std::string& coluna) {
        auto r = banco().consulta("SELECT " + coluna + " FROM DECLARACAO WHERE In_Declaracao = ?", chave);
        return r.vazio() ? "<sem linha>" : r.texto(0, coluna);
    }
    int conta(const std::string& sqlContagem, std::int64_t chave) {
        auto r = banco().consulta(sqlContagem, chave);
        return static_cast<int>(inteiroDe(r.linhas[0][0]));
    }
};

// A receipt number with right check digits for the ten given digits.
inline std::string reciboValido(const std::string& dez) {
    for (int a = 0; a < 100; ++a) {
        std::string r = dez + char('0' + a / 10) + char('0' + a % 10);
        if (TestaRecibo(r)) return r;
    }
    return {};
}

// A complete profile: CNPJ, start 01/01, ME, cash criterion.
inline void preenche(FormularioNova& f, const std::string& cnpj, const std::string& inicio = "0101") {
    f.DigitaCNPJ(cnpj);
    f.SaiCNPJ(cnpj);
    f.AlteraInicio(inicio);
    f.SaiInicio(inicio);
    f.DefineEnquadramento("1");
    f.DefineCriterio("1");
}

// Creates a declaration through the confirmation (class 0, no previous year).
inline std::int64_t criaDeclaracao(Programa& p, const std::string& cnpj,
                                   const std::function<void(FormularioNova&)>& ajusta = {}) {
    FormularioNova f(p);
    preenche(f, cnpj);
    if (ajusta) ajusta(f);
    auto r = ConfirmaNova(f, f.programa().DeclaracaoAberta, [](const DadosResumo&) { return EscolhaResumo::Acao; });
    return r.declaracao;
}

}  // namespace velt::teste
