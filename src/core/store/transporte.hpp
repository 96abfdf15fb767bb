#pragma once
// The transport memory of the form being edited (MemoriaTransporte): 24 slots
// of transported items, each with a key and a text per period (1..12) and value
// column (1..3), saved to the table TRANSPORTE.
#include <array>
#include <cstdint>
#include <string>

namespace velt {

class Banco;
class Moeda;

// Text of a slot value that was never written ("1.2E-13" with the Brazilian separator).
inline constexpr const char* kTransporteNuncaGravado = "1,2E-13";
// Marker: the next computed value is written whatever it is.
inline constexpr const char* kTransporteForcaGravacao = "0,00001";

class MemoriaTransporte {
public:
    static constexpr int Slots = 24, Periodos = 12, Colunas = 3;

    void Limpa();
    // Cell (slot, period, column); slot 1..24, period 0..12, column 0..3.
    const std::string& celula(int slot, int periodo, int coluna) const { return c_[indice(slot, periodo, coluna)]; }
    std::string& celula(int slot, int periodo, int coluna) { return c_[indice(slot, periodo, coluna)]; }
    bool operator==(const MemoriaTransporte&) const = default;

private:
    static size_t indice(int s, int p, int c) {
        return (static_cast<size_t>(s) * (Periodos + 1) + static_cast<size_t>(p)) * (Colunas + 1) +
               static_cast<size_t>(c);
    }
    std::array<std::string, (Slots + 1) * (Periodos + 1) * (Colunas + 1)> c_{};
};

// Clears the memory, then reads the rows of the form from TRANSPORTE.
void CarregaTransportes(MemoriaTransporte& m, Banco& banco, std::int64_t declaracao, const std::string& ficha);
// The text of the item `chave` for the period and column: "0" when that cell is
// empty, kTransporteNuncaGravado when no slot has the key.
std::string LeTransporte(const MemoriaTransporte& m, const std::string& chave, int periodo, int coluna);
// Stores the text in the first slot holding the key or free; nothing when all 24
// slots hold other keys. False when nothing was stored.
bool GravaTransporte(MemoriaTransporte& m, const std::string& chave, int periodo, int coluna, const std::string& texto);
// Writes every non-empty cell of the memory to TRANSPORTE (update or insert).
void SalvaTransportes(const MemoriaTransporte& m, Banco& banco, std::int64_t declaracao, const std::string& ficha);

// Conversions between the texts of the memory and numbers.
std::string TextoTransporte(Moeda valor);      // "1234,5"
std::string TextoTransporte(double valor);     // as the value-to-text conversion: "1,2E-13", "1234,56"
double NumeroTransporte(const std::string& t);  // "1,2E-13" -> 1.2e-13; not a number -> 0
Moeda MoedaTransporte(const std::string& t);    // the text as an amount (four decimals)
bool MarcaForcaGravacao(const std::string& t);  // the text is the marker 0,00001

}  // namespace velt
