#pragma once
// Declarations for the writer's tests, inserted with plain statements.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apoio_testes.hpp"
#include "decfile/contexto_gravacao.hpp"
#include "decfile/geracao_arquivo.hpp"

namespace velt::teste {

struct DadosDeclaracao {
    std::string cnpj = "11222333000181";
    std::string situacao = "0", retificadora = "0", evento = "0", dataEvento = "00000000";
    std::string recibo = "000000000000";
    std::string majorados = "0", ativosExterior = "0", refis = "0";
    std::string nome = "EMPRESA EXEMPLO LTDA";
};

// A started program on a fresh folder, with helpers to fill a declaration.
class AmbienteGravacao {
public:
    AmbienteGravacao();
    Programa& p() { return *programa; }

    std::int64_t insereDeclaracao(const DadosDeclaracao& d = {});
    void insereRepresentante(std::int64_t decl, const std::string& cpf = "12345678909");

    // Every form of the declaration's list filled to the widest value of each field:
    // `linhasLista` rows in forms 05, 06, 08 and 09, twelve months in the monthly forms.
    void preencheMaxima(std::int64_t decl, int linhasLista = 999);

    // The form list of the declaration's profile.
    std::vector<FichaGravacao> fichas(std::int64_t decl);
    // The file of `decl` built in memory (with `fichas`, or its own list).
    std::optional<ArquivoGerado> gera(std::int64_t decl, std::optional<std::vector<FichaGravacao>> fichas = {});
    static std::vector<std::string> linhas(const std::string& bytes);

    InteracaoRoteirizada ui;
    PastaTemporaria pasta;
    std::unique_ptr<Programa> programa;
};

}  // namespace velt::teste
