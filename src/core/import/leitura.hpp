#pragma once
// The import run (LerDisquete) and the readers of each kind of record.
#include "store/perfil.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace velt {

struct Programa;
class Interacao;
struct EstadoImportacao;

struct ResultadoImportacao {
    bool importada = false;        // the declaration was stored and settled
    bool parada = false;           // the R01 record was refused
    std::int64_t chave = 0;        // the imported declaration
    std::int64_t substituida = 0;  // the declaration it replaced
    int erros = 0;                 // rows written into ERRO_PENDENCIA
    PerfilDeclaracao perfil;       // the profile as read (the heading of the error report)
    bool cancelada = false;        // stopped by the user between two records: nothing written
    bool ilegivel = false;         // the file is missing or could not be opened: nothing read
};

// Reads the file into a new declaration. Everything the run writes happens in
// one transaction that is committed only when the declaration is imported; the
// problems found are written into ERRO_PENDENCIA in either case, unless the
// user cancels (`Interacao::cancelado`, tested before each record).
// `atualizaPic` shows the profile being imported (company, CNPJ, year, type).
// The open declaration's profile is not touched.
ResultadoImportacao LerDisquete(Programa& p, Interacao& ui, const std::filesystem::path& arquivo,
                                std::function<void(const PerfilDeclaracao&)> atualizaPic = {});

// Readers of one record each, entered at the record's start and leaving the
// position at the next record. False from LerHeader/LerR01 stops the run.
bool LerHeader(EstadoImportacao& e);
bool LerR01(EstadoImportacao& e);
void LerR02(EstadoImportacao& e);
void LerR03(EstadoImportacao& e);
void LerR07(EstadoImportacao& e);
void LerRegistroMensal(EstadoImportacao& e, int indice);
void LerRegistroMultiplo(EstadoImportacao& e, int indice);

}  // namespace velt
