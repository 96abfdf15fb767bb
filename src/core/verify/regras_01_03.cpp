// Forms 01 (profile), 02 (company data) and 03 (representative and accountable
// person): rules over the declaration row and the row of REPRESENTANTE_RESPONSAVEL.
// A missing value is reported by its "empty" rule only; the rules that judge a
// value (size, code tables) look at filled values.
#include "store/codigos_mensagem.hpp"
#include "store/programa.hpp"
#include "store/banco.hpp"
#include "base/validacao.hpp"
#include "verify/contexto_regras.hpp"
#include "verify/regra.hpp"
#include "verify/regras.hpp"

namespace velt {

namespace {

// Fields arrive trimmed, from LinhaRegistro::texto or apara, so a value made only of blanks counts
// as empty.
bool preenchido(const std::string& s) { return !s.empty(); }

// ---------------------------------------------------------------- form 01

struct Dados01 {
    // ano is appended to the period dates. It is the exercise year when In_SituacaoDeclaracao is
    // "1" and the calendar year otherwise.
    std::string cnpj, evento, inicio, fim, exclusao, dataExclusao, situacao, ano, anoExercicio;
    // Only eight zeros mean no event, so an empty event text counts as an event.
    bool temEvento() const { return evento != "00000000"; }
    // The first four characters are read as ddmm, so "15032007" gives 315.
    int mesDiaEvento() const { return MesDia(evento.substr(0, 4)); }
    // Compares the start date with ano appended against "3006" with the exercise year appended.
    // The condition holds when ComparaDatas returns 1.
    bool inicioPosteriorLimite() const { return ComparaDatas(inicio + ano, "3006" + anoExercicio) == 1; }
};

// Findings are reported in this order, one item per rule that holds, so DataPeriodoInvalida can
// appear twice, once for the start and once for the end. An empty start is reported as
// DataPeriodoInvalida. The January rule looks only at starts that are filled and valid.
const Regra<Dados01> kRegras01[] = {
    {msg::CnpjInvalido, [](const Dados01& d) { return !ValidaCNPJ(d.cnpj).empty(); }},
    {msg::DataEventoInvalida, [](const Dados01& d) { return d.temEvento() && !ValidaData(d.evento).empty(); }},
    {msg::InicioPosteriorAoEvento,
     [](const Dados01& d) { return d.temEvento() && MesDia(d.inicio) > d.mesDiaEvento(); }},
    {msg::DataPeriodoInvalida, [](const Dados01& d) { return !ValidaDiaMes(d.inicio).empty() || d.inicio.empty(); }},
    {msg::DataPeriodoInvalida, [](const Dados01& d) { return !ValidaDiaMes(d.fim).empty(); }},
    {msg::PeriodoNaoComecaEmJaneiro,
     [](const Dados01& d) { return ValidaDiaMes(d.inicio).empty() && preenchido(d.inicio) && d.inicio != "0101"; }},
    {msg::InicioPosteriorAoTermino, [](const Dados01& d) { return MesDia(d.fim) < MesDia(d.inicio); }},
    {msg::EventoAnteriorAoTermino, [](const Dados01& d) { return d.temEvento() && d.mesDiaEvento() < MesDia(d.fim); }},
    {msg::EfeitosExclusaoAposJulho,
     [](const Dados01& d) {
         // Takes the last two characters of the exclusion date. A shorter text gives 0, so the
         // rule does not fire.
         const std::string mes = d.dataExclusao.size() >= 2 ? d.dataExclusao.substr(d.dataExclusao.size() - 2) : "";
         // For example, a date ending in "08" gives 8, which is above 7, so the item is raised
         // when both indicators are "1".
         return d.exclusao == "1" && d.situacao == "1" && ValTexto(mes) > 7;
     }},
    {msg::InicioAposJunho2008, [](const Dados01& d) { return d.inicioPosteriorLimite(); }},
    {msg::TerminoAposJunho2008,
     [](const Dados01& d) {
         // Fires only when the start rule did not, so at most one of the two is reported.
         return !d.inicioPosteriorLimite() && ComparaDatas(d.fim + d.ano, "3006" + d.anoExercicio) == 1;
     }},
};

// ---------------------------------------------------------------- form 02

struct Dados02 {
    // Conditions are plain function pointers, so the lambdas cannot capture. The context therefore
    // travels inside the data to reach its remembered code look-ups.
    ContextoRegras* ctx;
    std::string nome, natureza, tipoLogradouro, logradouro, uf, municipio, cep, ddd, telefone, dddFax, fax, caixa,
        ufCaixa, cepCaixa, email;
};

// Consulted only after the code is known to exist.
bool naturezaAdmitida(const std::string& c) {
    for (const char* n : {"2062", "2076", "2089", "2100", "2135", "2194"})
        if (c == n) return true;
    return false;
}

// Only the presence of "@" and "." anywhere in the address is checked, and an empty address is not
// reported.
bool emailInvalido(const std::string& e) {
    return preenchido(e) && (e.find('@') == std::string::npos || e.find('.') == std::string::npos);
}

// UfInexistente appears twice, once for the address UF and once for the post-box UF, and each
// produces its own item. The municipality rule fires when the municipality is empty or when the
// pair of municipality and UF is not found.
const Regra<Dados02> kRegras02[] = {
    {msg::InformeNomeEmpresarial, [](const Dados02& d) { return d.nome.empty(); }},
    {msg::NomeEmpresarialCurto, [](const Dados02& d) { return preenchido(d.nome) && Tamanho(d.nome) < 3; }},
    {msg::NomeEmpresarialSoNumeros, [](const Dados02& d) { return Numerico(d.nome); }},
    {msg::InformeNaturezaJuridica, [](const Dados02& d) { return d.natureza.empty(); }},
    {msg::NaturezaJuridicaInexistente,
     [](const Dados02& d) {
         // "0000" counts as non-existent, and the short-circuit skips the table look-up for it.
         return preenchido(d.natureza) && (d.natureza == "0000" || !d.ctx->existeNatureza(d.natureza));
     }},
    {msg::NaturezaJuridicaNaoAdmitida,
     [](const Dados02& d) {
         // Among filled codes this is the complement of the previous rule: the code exists but is
         // outside the admitted list.
         return preenchido(d.natureza) && d.natureza != "0000" && d.ctx->existeNatureza(d.natureza) &&
                !naturezaAdmitida(d.natureza);
     }},
    {msg::InformeTipoLogradouro, [](const Dados02& d) { return d.tipoLogradouro == "00"; }},
    {msg::InformeLogradouro, [](const Dados02& d) { return d.logradouro.empty(); }},
    {msg::InformeUf, [](const Dados02& d) { return d.uf.empty(); }},
    {msg::UfInexistente, [](const Dados02& d) { return preenchido(d.uf) && !d.ctx->existeUF(d.uf); }},
    {msg::UfInexistente, [](const Dados02& d) { return preenchido(d.ufCaixa) && !d.ctx->existeUF(d.ufCaixa); }},
    {msg::InformeMunicipio,
     [](const Dados02& d) { return d.municipio.empty() || !d.ctx->existeMunicipio(d.municipio, d.uf); }},
    {msg::InformeCep, [](const Dados02& d) { return d.cep.empty(); }},
    {msg::CepInvalido, [](const Dados02& d) { return preenchido(d.cep) && (Tamanho(d.cep) < 8 || !SoDigitos(d.cep)); }},
    {msg::InformeDddTelefone, [](const Dados02& d) { return preenchido(d.telefone) && d.ddd.empty(); }},
    {msg::TelefoneInvalido, [](const Dados02& d) { return preenchido(d.telefone) && Tamanho(d.telefone) < 6; }},
    {msg::DddInvalido, [](const Dados02& d) { return preenchido(d.ddd) && Tamanho(d.ddd) < 2; }},
    {msg::DddSemTelefone, [](const Dados02& d) { return preenchido(d.ddd) && d.telefone.empty(); }},
    {msg::InformeDddFax, [](const Dados02& d) { return preenchido(d.fax) && d.dddFax.empty(); }},
    {msg::FaxInvalido, [](const Dados02& d) { return preenchido(d.fax) && Tamanho(d.fax) < 6; }},
    {msg::DddFaxInvalido, [](const Dados02& d) { return preenchido(d.dddFax) && Tamanho(d.dddFax) < 2; }},
    {msg::DddFaxSemFax, [](const Dados02& d) { return preenchido(d.dddFax) && d.fax.empty(); }},
    {msg::CaixaPostalSemNumero,
     [](const Dados02& d) { return d.caixa.empty() && (preenchido(d.cepCaixa) || preenchido(d.ufCaixa)); }},
    {msg::InformeUfCaixaPostal,
     [](const Dados02& d) { return d.ufCaixa.empty() && (preenchido(d.cepCaixa) || preenchido(d.caixa)); }},
    {msg::InformeCepCaixaPostal,
     [](const Dados02& d) { return d.cepCaixa.empty() && (preenchido(d.ufCaixa) || preenchido(d.caixa)); }},
    {msg::CepCaixaPostalInvalido, [](const Dados02& d) { return preenchido(d.cepCaixa) && Tamanho(d.cepCaixa) < 8; }},
    {msg::EmailInvalido, [](const Dados02& d) { return emailInvalido(d.email); }},
};

// ---------------------------------------------------------------- form 03

struct Pessoa {
    // Selects the variant of the CPF and fax rules, and the text that names the person in the
    // message.
    bool representante;
    std::string nome, cpf, ddd, telefone, dddFax, fax, email;
};

// Rules are checked one by one for both people, representative first. NomePessoaCurto fires for
// one or two characters and leaves an empty name to InformeNomePessoa.
const Regra<Pessoa> kRegrasPessoa[] = {
    {msg::InformeNomePessoa, [](const Pessoa& p) { return p.nome.empty(); }},
    {msg::NomePessoaCurto, [](const Pessoa& p) { return Tamanho(p.nome) == 1 || Tamanho(p.nome) == 2; }},
    {msg::NomePessoaSoNumeros, [](const Pessoa& p) { return Numerico(p.nome); }},
    {msg::InformeCpfPessoa, [](const Pessoa& p) { return p.cpf.empty(); }},
    {msg::CpfInvalido,
     [](const Pessoa& p) {
         // An empty CPF is left to InformeCpfPessoa.
         if (p.cpf.empty()) return false;
         const bool forma = Tamanho(p.cpf) != 11 || !SoDigitos(p.cpf) || !ValidaCPF(p.cpf);
         // For the representative, eleven zeros are rejected whatever ValidaCPF returns.
         return forma || (p.representante && p.cpf == "00000000000");
     }},
    {msg::InformeDdd, [](const Pessoa& p) { return p.ddd.empty() && preenchido(p.telefone); }},
    {msg::DddInvalido, [](const Pessoa& p) { return preenchido(p.ddd) && Tamanho(p.ddd) < 2; }},
    {msg::DddSemTelefone, [](const Pessoa& p) { return preenchido(p.ddd) && p.telefone.empty(); }},
    {msg::TelefoneInvalido, [](const Pessoa& p) { return NumeroInvalido(p.telefone, 6); }},
    {msg::DddFaxSemFax, [](const Pessoa& p) { return preenchido(p.dddFax) && p.fax.empty(); }},
    {msg::InformeDddFax, [](const Pessoa& p) { return p.dddFax.empty() && preenchido(p.fax); }},
    {msg::FaxInvalido,
     [](const Pessoa& p) {
         if (preenchido(p.fax) && Tamanho(p.fax) < 6) return true;
         if (!p.representante) return false;
         // For the representative the rule also looks at the fax DDD. It fires for 2 to 8
         // characters that include a non-digit, or for 9 or more characters: "1a" fires, "11" does
         // not.
         const auto n = Tamanho(p.dddFax);
         return (n >= 2 && n <= 8 && !SoDigitos(p.dddFax)) || n >= 9;
     }},
    {msg::DddFaxInvalido,
     [](const Pessoa& p) { return p.representante ? Tamanho(p.dddFax) == 1 : NumeroInvalido(p.dddFax, 2); }},
    {msg::EmailInvalido, [](const Pessoa& p) { return emailInvalido(p.email); }},
};

struct Responsavel {
    ContextoRegras* ctx;
    std::string crc, ufCrc;
};

// The CRC number and its UF must be filled together, and a filled UF must also exist in the code
// table.
const Regra<Responsavel> kRegrasResponsavel[] = {
    {msg::InformeUfCrc, [](const Responsavel& r) { return preenchido(r.crc) && r.ufCrc.empty(); }},
    {msg::UfCrcSemNumero, [](const Responsavel& r) { return preenchido(r.ufCrc) && r.crc.empty(); }},
    {msg::UfInexistente, [](const Responsavel& r) { return preenchido(r.ufCrc) && !r.ctx->existeUF(r.ufCrc); }},
};

}  // namespace

// Reads the declaration fields once into Dados01 and reports each finding on form "01" with no
// location.
void VerificaFicha01(ContextoRegras& ctx) {
    const auto& d = ctx.declaracao;
    const Dados01 dados{
        d.texto("Nu_CNPJ"),
        d.texto("Da_Evento"),
        d.texto("Da_PeriodoInicial"),
        d.texto("Da_PeriodoFinal"),
        d.texto("In_ExclusaoSimples"),
        d.texto("Da_ExclusaoSimples"),
        d.texto("In_SituacaoDeclaracao"),
        d.texto("In_SituacaoDeclaracao") == "1" ? ctx.programa.AnoExercicio : ctx.programa.AnoCalendario,
        ctx.programa.AnoExercicio};
    AplicaRegras(kRegras01, dados, [&](const char* codigo) { ctx.inclui(codigo, "01"); });
}

void VerificaFicha02(ContextoRegras& ctx) {
    const auto& d = ctx.declaracao;
    const Dados02 dados{&ctx,
                        d.texto("No_Nome_Empresarial"),
                        d.texto("Co_Natureza_Juridica"),
                        d.texto("Co_Tipo_Logradouro"),
                        d.texto("No_Logradouro"),
                        d.texto("Co_UF_Logradouro"),
                        d.texto("Co_Municipio"),
                        d.texto("Nu_CEP_UF_Logradouro"),
                        d.texto("Nu_DDD_Logradouro"),
                        d.texto("Nu_Telefone"),
                        d.texto("Nu_DDD_Fax"),
                        d.texto("Nu_Fax"),
                        d.texto("Nu_Caixa_Postal"),
                        d.texto("Co_UF_Caixa_Postal"),
                        d.texto("Nu_CEP_Caixa_Postal"),
                        d.texto("No_Email")};
    AplicaRegras(kRegras02, dados, [&](const char* codigo) { ctx.inclui(codigo, "02"); });
}

void VerificaFicha03(ContextoRegras& ctx) {
    // Only the first row for the declaration is read, and that one result serves both people and
    // the CRC fields.
    const auto r = ctx.banco.consulta("SELECT * FROM REPRESENTANTE_RESPONSAVEL WHERE In_Declaracao = ?", ctx.chave);
    // Without a row every field counts as empty.
    auto campo = [&](const char* coluna) { return r.vazio() ? std::string() : apara(r.texto(0, coluna)); };
    // The representative comes first, then the responsible person.
    const Pessoa pessoas[] = {
        {true, campo("No_Representante"), campo("Nu_CPF_Representante"), campo("Nu_DDD_Telefone_Representante"),
         campo("Nu_Telefone_Representante"), campo("Nu_DDD_Fax_Representante"), campo("Nu_Fax_Representante"),
         campo("No_Email_Representante")},
        {false, campo("No_Responsavel"), campo("Nu_CPF_Responsavel"), campo("Nu_DDD_Telefone_Responsavel"),
         campo("Nu_Telefone_Responsavel"), campo("Nu_DDD_Fax_Responsavel"), campo("Nu_Fax_Responsavel"),
         campo("No_Email_Responsavel")},
    };
    // The message names the person it is about.
    for (const auto& regra : kRegrasPessoa)
        for (const auto& p : pessoas)
            if (regra.condicao(p))
                ctx.inclui(regra.codigo, "03",
                           LocalPendencia().comArgumentos(p.representante
                                                              ? "representante da pessoa jurídica"
                                                              : "responsável pelo preenchimento da declaração"));
    const Responsavel resp{&ctx, campo("Nu_CRC_Responsavel"), campo("Co_UF_CRC_Responsavel")};
    AplicaRegras(kRegrasResponsavel, resp, [&](const char* codigo) { ctx.inclui(codigo, "03"); });
}

}  // namespace velt
