#pragma once
// The office's view of every settled declaration of the program folder: one row
// each, with the states the operations leave (verification, writing, receipt,
// backup) and what the program computes from them (Simples due, penalty).
// Sorting is the front end's; the fields are typed so they compare as they read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/moeda.hpp"

namespace velt {

struct Programa;

// A verification is current only while the declaration's data are the ones it saw.
enum class SituacaoVerificacao { NaoVerificada, Desatualizada, Atual };

struct LinhaPainel {
    std::int64_t declaracao = 0;
    std::string cnpj;            // "12.345.678/0001-90"
    std::string cnpjDigitos;     // 14 digits
    std::string nome;            // company name
    std::string tipo;            // "Original" or "Retificadora"
    bool especial = false;       // special situation (an event)
    std::string situacao;        // the event's name as the declaration list shows it
    std::string dataEvento;      // ISO yyyy-mm-dd, empty without an event
    std::string ano;             // reference year
    std::string enquadramento;   // "Microempresa" / "Empresa de Pequeno Porte" (code table)
    std::string criterio;        // revenue criterion (code table)
    Moeda simplesDevido;         // sum of the monthly Simples due

    SituacaoVerificacao verificacao = SituacaoVerificacao::NaoVerificada;
    int erros = 0, avisos = 0;   // of the last verification (meaningful unless NaoVerificada)
    std::string dataVerificacao; // ISO yyyy-mm-ddThh:mm:ss

    std::string dataGravacao;    // ISO; empty when never written for delivery by this program
    std::filesystem::path arquivo;
    bool gravacaoDesatualizada = false;  // the data changed after the file was written

    std::string recibo;          // receipt number; empty before transmission
    std::string dataEntrega;     // ISO date of the receipt

    // Late-delivery penalty: on the receipt's date once transmitted, otherwise
    // if it were delivered on `hoje`; empty when on time.
    std::optional<Moeda> multa;
    bool multaEstimada = false;  // computed for `hoje`, not for a delivery

    std::string dataCopia;       // ISO date of the last backup written by this program
    std::filesystem::path arquivoCopia;

    bool comErros() const { return verificacao != SituacaoVerificacao::Atual || erros > 0; }
    bool gravada() const { return !dataGravacao.empty() && !gravacaoDesatualizada; }
    bool comRecibo() const { return !recibo.empty(); }
};

// The state filters of the view.
enum class FiltroEstado { Todas, ComErros, NaoGravadas, SemRecibo };

// Whether a row passes a state filter and a text typed by the person (matched,
// without regard to case or accents, against CNPJ with or without punctuation,
// name, kind, situation and file name; an empty text passes).
bool PassaFiltro(const LinhaPainel& linha, FiltroEstado estado, std::string_view texto);

// The rows of every settled declaration, in the declaration list's order. Fast:
// reads the state cache (VELT2008.painel in the program folder, rebuilt when
// missing or unreadable) and proves each verification current by a
// fingerprint of the declaration's data. `hoje` (ddmmyyyy) is the date for the
// penalty of declarations not yet delivered; empty: the system date. Subscribes
// the cache to the operations of `p` (LigaPainel).
std::vector<LinhaPainel> LinhasPainel(Programa& p, const std::string& hoje = {});

// Texts of the view: the state of the verification ("Não verificada",
// "Desatualizada", "Sem pendências", "2 erros, 1 aviso"), an ISO date as
// dd/mm/aaaa (time dropped), an amount as 1.234,56.
std::string TextoVerificacao(const LinhaPainel& linha);
std::string DataIsoParaTela(std::string_view iso);
std::string TextoMoeda(Moeda valor);

}  // namespace velt
