#pragma once
// Record types, forms and keys of the record being read.
#include <cstdint>
#include <string>

namespace velt {

struct EstadoImportacao;

// The record just read: its text (Windows-1252, as much as is kept) and the real
// length of the line after the three characters of its type.
struct RegistroLido {
    std::string texto;
    std::uint64_t tamanhoResto = 0;
};

// Reads the line at the current position, moves to the next and counts it.
RegistroLido LeRegistro(EstadoImportacao& e);
// Skips the current record (LerDummy).
void LerDummy(EstadoImportacao& e);

// The type of the record at the current position after skipping (and counting)
// empty lines; "T9 " for any type beginning with "T9"; "" at the end of the file.
std::string Obtem_Tipo(EstadoImportacao& e);

// Index of the record's form in the declaration's form list (kSemFicha when none);
// makes it the current form and opens its layout.
int Obtem_IndFicha(EstadoImportacao& e, const std::string& tipo);

// Reads the current record and runs the record-level checks; the record text, or
// "" when it was rejected (its error rows written).
std::string Obtem_Registro_TXT(EstadoImportacao& e);

// 1 when the declaration already stored a record with the key; otherwise 0, and
// the trimmed key is held for GravaChaveTXT.
int VerificaDuplicataTXT(EstadoImportacao& e, const std::string& chave);
void GravaChaveTXT(EstadoImportacao& e);

}  // namespace velt
