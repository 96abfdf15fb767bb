#pragma once
// Row tests of the list forms 05, 06, 08 and 09 that need no database: shared
// by the windows, the command line, verification and import. Each returns the
// message code of the failure, or nullptr when the value passes.
#include <string>
#include <string_view>

namespace velt {

// Form 06: a partner's document (11-digit CPF or 14-digit CNPJ). `vazioAceito`
// lets an empty value pass (leaving the field); any other length fails (msg::CpfInvalido).
const char* CriticaDocumentoSocio(std::string_view documento, bool vazioAceito = false);
// Form 06: msg::InformeNomeSocio empty, msg::NomeSocioCurto one or two characters, msg::NomeSocioSoNumeros only a
// number.
const char* CriticaNomeSocio(std::string_view nome);

// Form 05: msg::InformeDiscriminacaoAtivo empty, msg::DiscriminacaoAtivoCurta shorter than three characters.
const char* CriticaDescricaoAtivo(std::string_view descricao);
// Form 05: the type label, whole below 35 characters, else 35 characters and "...".
std::string RotuloTipoAtivo(std::string_view descricao);
// Form 05: the country of an asset abroad may not be Brazil.
inline constexpr const char* kPaisBrasil = "105";

// Forms 08 and 09: an administrative process number that fails its check digits
// (NumeroProcessoInvalido) or whose value is zero.
bool ProcessoAdministrativoInvalido(std::string_view numero);
// An administrative process number of 17 digits beginning with "00" is kept as its last 15.
std::string NormalizaProcessoAdministrativo(std::string_view numero);
// Form 08: the debt's period (declaration year and month) is later than the
// DComp's month (characters 15-16 year, 13-14 month of its number).
bool DebitoPosteriorDComp(std::string_view anoDeclaracao, int mes, std::string_view numero);
// Form 08: the message of CriticaNumeroProcesso (number, "2") for a DComp number,
// nullptr when valid.
const char* CriticaDComp(std::string_view numero, std::string_view cnpjDeclaracao);

// Kinds of process number by form 08's type or form 09's motive.
enum class FormatoProcesso { Administrativo, DComp, Livre };
FormatoProcesso FormatoDoTipo(std::string_view tipoProcesso);      // form 08
FormatoProcesso FormatoDoMotivo(std::string_view motivoSuspensao);  // form 09
// The number punctuated by its kind: administrative by its length 15 or 17,
// DComp at 24 digits; empty when an administrative or DComp number has none of
// those lengths; free numbers as stored.
std::string FormataNumeroProcesso(std::string_view numero, FormatoProcesso formato);
// The value a number field keeps when its edit format changes: administrative
// needs 15 or 17 digits, DComp 24, free text up to 15 characters (its last ones).
std::string AjustaNumeroAoFormato(std::string_view numero, FormatoProcesso formato);
// Characters the number field takes in each format.
int TamanhoMaximoNumero(FormatoProcesso formato);

// Form 09: the court motives are every motive but "0" (none) and "5" (administrative deposit).
bool MotivoJudicial(std::string_view motivo);

// Form 09: the controls that follow the motive (AcertaMotivoSuspensao and the box rule).
struct EstadoMotivo {
    bool deposito = false;            // "Com Depósito" set
    bool depositoHabilitado = false;
    bool numeroHabilitado = true;
    bool varaHabilitada = false;      // court, municipality and state
};
// `adicionando` for a new row, `navegando` while browsing; `depositoAtual` is
// the box as it stands (kept for court motives while changing a row).
EstadoMotivo AcertaMotivoSuspensao(std::string_view motivo, bool adicionando, bool navegando, bool depositoAtual);

}  // namespace velt
