#pragma once
// What one write of a declaration file reads once: the declaration row, its
// representative row, the years and the form list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decfile/registro_ficha.hpp"
#include "store/perfil.hpp"
#include "store/valor.hpp"

namespace velt {

class Banco;
class Dicionario;
class Interacao;

// An entry of the form list as the writer uses it (entries 1 and 3 of aListaFichas).
struct FichaGravacao {
    std::string ficha;
    std::string tabela;
};

struct ContextoGravacao {
    ContextoGravacao(Banco& b, Dicionario& d, Interacao& i) : banco(b), dicionario(d), ui(i) {}

    Banco& banco;
    Dicionario& dicionario;
    Interacao& ui;
    std::int64_t declaracao = 0;
    std::string AnoCalendario, AnoExercicio;
    std::string versaoPrograma = "100";
    std::string versaoBrancos = "   ";
    std::vector<FichaGravacao> fichas;

    Registros linhaDeclaracao;      // Select * from DECLARACAO for the key (one row)
    Registros linhaRepresentante;   // REPRESENTANTE_RESPONSAVEL (zero or one row)
    PerfilDeclaracao perfil;
    IdentidadeRegistro identidade;

    // Column of the declaration row as stored ("" for null or a missing row).
    std::string declaracaoCampo(const char* coluna) const;
    std::string representanteCampo(const char* coluna) const;
    // AnoCalendario when In_SituacaoDeclaracao is "0", AnoExercicio otherwise.
    std::string anoReferencia() const;
};

// Reads the declaration and representative rows; false when the declaration does not exist.
bool CarregaContextoGravacao(ContextoGravacao& ctx);

}  // namespace velt
