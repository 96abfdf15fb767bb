/*
 * Checks field input and builds refusal messages. Text is checked character by character against a
 * class, then its length is checked. Amounts typed in Brazilian format are parsed and their
 * integer and decimal digit counts checked. A stored amount can be tested against a field's digit
 * limits, and a refusal's message code is resolved to its database text with arguments expanded.
 * Refusals come back either as a RecusaCampo or as a message code pointer, where nullptr means
 * accepted.
 */
#include "forms/regra_campo.hpp"

#include "base/cp1252.hpp"
#include "base/formato_br.hpp"
#include "base/tecla.hpp"
#include "base/texto.hpp"
#include "store/banco.hpp"
#include "store/codigos_mensagem.hpp"
#include "store/mensagens.hpp"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <fmt/format.h>

namespace velt {

namespace {

bool digito(char32_t c) { return c >= U'0' && c <= U'9'; }

// Control characters, DEL and the replacement character are refused in every class. Text classes
// then ask FiltraTecla with the class code, LetrasDigitos also refuses space, and Digitos takes
// only ASCII 0–9.
bool aceita(CaracteresCampo classe, char32_t c) {
    if (c < 32 || c == 127 || c == 0xFFFD) return false;  // control characters, bytes that are not UTF-8
    switch (classe) {
        case CaracteresCampo::TextoLivre: return FiltraTecla(c, "2", false, false) != 0;
        case CaracteresCampo::Email: return FiltraTecla(c, "4", false, false) != 0;
        case CaracteresCampo::LetrasDigitos: return c != U' ' && FiltraTecla(c, "3", false, false) != 0;
        case CaracteresCampo::Digitos: return digito(c);
    }
    return false;
}

// Describes a refused character for the message: an undecodable one, a control character by
// decimal code (tab gives "de código 9"), or the character itself in quotes.
std::string textoCaractere(char32_t c) {
    if (c == 0xFFFD) return "de código inválido";
    if (c < 32 || c == 127) return fmt::format("de código {}", static_cast<unsigned>(c));
    std::string s = "\"";
    acrescentaUtf8(s, c);
    return s + "\"";
}

}  // namespace

namespace {

// The characters of a text (char32_t, or the bytes of an ASCII text) and their count.
template <class Texto>
std::optional<RecusaCampo> criticaCaracteres(const Texto& u, int tamanho, CaracteresCampo classe,
                                             std::string_view legenda) {
    for (auto ch : u) {
        // Widening through the unsigned type keeps bytes of 0x80 and above from turning into
        // negative code points; for char32_t it changes nothing.
        const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<decltype(ch)>>(ch));
        // The first refused character decides, and characters are checked before length.
        if (!aceita(classe, c)) return RecusaCampo{msg::CaractereNaoAceito, std::string(legenda), textoCaractere(c)};
    }
    // Length counts characters, not bytes, because non-ASCII text is decoded first; a size of 0 or
    // less sets no limit.
    if (tamanho > 0 && u.size() > static_cast<size_t>(tamanho))
        return RecusaCampo{msg::CampoExcedeTamanho, std::string(legenda), std::to_string(tamanho)};
    return std::nullopt;
}

}  // namespace

std::optional<RecusaCampo> CriticaTextoCampo(std::string_view texto, int tamanho, CaracteresCampo classe,
                                             std::string_view legenda) {
    std::string_view t = texto;
    // Digit fields are not trimmed, so a surrounding space is refused as a character.
    if (classe != CaracteresCampo::Digitos) {
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    }
    // an ASCII text is its own characters: no decoding
    if (std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return criticaCaracteres(t, tamanho, classe, legenda);
    return criticaCaracteres(decodificaUtf8(t), tamanho, classe, legenda);
}

// The comma splits integer and fraction. Integer digits are counted without the dots, so
// "1.234,56" counts 4 integer digits and 2 decimals: accepted with limits 4 and 2, excess with 3
// and 2.
const char* CriticaQuantia(std::string_view texto, int inteiros, int decimais) {
    const std::string_view t = Apara(texto);
    const size_t virgula = t.find(',');
    const std::string_view inteira = t.substr(0, virgula);
    const std::string_view fracao = virgula == std::string_view::npos ? std::string_view() : t.substr(virgula + 1);
    const bool soDigitos = std::all_of(fracao.begin(), fracao.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Blank on both sides of the comma, a fraction with non-digits, or an integer part that
    // ParteInteiraBR rejects gives ValorInvalido.
    if ((inteira.empty() && fracao.empty()) || !ParteInteiraBR(inteira) || !soDigitos) return msg::ValorInvalido;
    const auto digitos = std::count_if(inteira.begin(), inteira.end(), [](char c) { return c != '.'; });
    // With no decimals allowed, any comma is excess, even in "12,"; inteiros of 0 or less sets no
    // integer-digit limit.
    if (static_cast<int>(fracao.size()) > decimais || (virgula != std::string_view::npos && decimais == 0) ||
        (inteiros > 0 && digitos > inteiros))
        return msg::ValorExcedeLinha;
    return nullptr;
}

QuantiaCampo LeQuantiaCampo(std::string_view texto, int inteiros, int decimais) {
    const std::string_view t = Apara(texto);
    // A blank field reads as zero with no refusal.
    if (t.empty()) return {Moeda(), nullptr};
    if (const char* codigo = CriticaQuantia(t, inteiros, decimais)) return {std::nullopt, codigo};
    const auto v = LeNumeroBR(t);
    if (!v) return {std::nullopt, msg::ValorInvalido};
    return {v, nullptr};
}

// Negative values never fit. The raw value must be a multiple of 10^(4−decimais) raw units, e.g.
// of 100 with 2 decimals. It must also stay below Escala·10^inteiros, so 3 integer digits allow
// less than 1000 whole units.
bool QuantiaCabe(Moeda valor, int inteiros, int decimais) {
    if (valor.negativo()) return false;
    std::int64_t unidade = 1;
    for (int i = decimais; i < 4; ++i) unidade *= 10;
    if (valor.bruto() % unidade != 0) return false;
    if (inteiros <= 0) return true;
    std::int64_t limite = Moeda::Escala;
    // Stops multiplying before the limit would pass INT64_MAX.
    for (int i = 0; i < inteiros && limite <= INT64_MAX / 10; ++i) limite *= 10;
    return valor.bruto() < limite;
}

std::string TextoRecusaCampo(Banco& banco, const RecusaCampo& r) {
    // The message text is looked up by code; an unknown code becomes the template itself, and its
    // arguments are still expanded.
    const Registros m = banco.consulta("SELECT No_Mensagem FROM CB_MENSAGENS WHERE CO_MENSAGEM = ?", r.codigo);
    const std::string texto = m.vazio() ? r.codigo : m.texto(0, "No_Mensagem");
    return ExpandeMensagem(texto, {r.arg1, r.arg2});
}

}  // namespace velt
