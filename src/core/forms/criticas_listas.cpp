/*
 * Checks and formats list-form fields: documents, names, descriptions, process and DComp numbers,
 * and the field states that follow a suspension motive. Each check returns a message constant from
 * msg, or nullptr when the value passes. Lengths count UTF-8 characters by their lead bytes, not
 * bytes. Process numbers have three formats, chosen by type or by motive, and the format fixes the
 * maximum length, the punctuation and how a typed number is cut to fit.
 */
#include "forms/criticas_listas.hpp"

#include "base/texto.hpp"
#include "base/validacao.hpp"
#include "store/codigos_mensagem.hpp"

#include <algorithm>
#include <cstdlib>

namespace velt {

namespace {

std::size_t caracteres(std::string_view t) {
    // Counts the bytes that are not continuation bytes (10xxxxxx), so "ção" counts 3 characters in
    // 5 bytes.
    return static_cast<std::size_t>(std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}


// The first `n` characters (not bytes) of a UTF-8 text.
std::string_view inicio(std::string_view t, std::size_t n) {
    // Stops at the lead byte of character n + 1, so a multi-byte character is never split. When n
    // exceeds the count, the whole text is returned.
    std::size_t i = 0, contados = 0;
    while (i < t.size()) {
        if ((t[i] & 0xC0) != 0x80) {
            if (contados == n) break;
            ++contados;
        }
        ++i;
    }
    return t.substr(0, i);
}

// Inserts `separadores` after the given digit counts.
std::string pontua(std::string_view d, std::initializer_list<std::pair<std::size_t, char>> cortes) {
    // Pieces are cut in order, and a zero separator adds nothing. With 15 digits "123456789012345"
    // and cuts {5,'.'},{6,'/'},{2,'-'},{2,0}, the result is "12345.678901/23-45".
    std::string r;
    std::size_t pos = 0;
    for (auto [n, sep] : cortes) {
        r += d.substr(pos, n);
        pos += n;
        if (sep) r += sep;
    }
    return r;
}

}  // namespace

const char* CriticaDocumentoSocio(std::string_view documento, bool vazioAceito) {
    const std::string_view t = Apara(documento);
    // A blank document passes only when vazioAceito.
    if (t.empty()) return vazioAceito ? nullptr : msg::InformeCpfSocio;
    // 11 characters are checked as a CPF and 14 as a CNPJ. Any other length, or an invalid CNPJ,
    // gives CpfInvalido.
    if (t.size() == 11) return CPFValido(t) ? nullptr : msg::CpfInvalido;
    if (t.size() == 14) return CNPJValido(t) ? nullptr : msg::CpfInvalido;
    return msg::CpfInvalido;
}

const char* CriticaNomeSocio(std::string_view nome) {
    const std::string_view t = Apara(nome);
    if (t.empty()) return msg::InformeNomeSocio;
    // A name of two characters or fewer is refused as too short.
    if (caracteres(t) <= 2) return msg::NomeSocioCurto;
    const int tipo = TipoConteudo(RetiraCaracter(t, " "));
    if (tipo == 1 || tipo == 6) return msg::NomeSocioSoNumeros;
    return nullptr;
}

const char* CriticaDescricaoAtivo(std::string_view descricao) {
    const std::string_view t = Apara(descricao);
    if (t.empty()) return msg::InformeDiscriminacaoAtivo;
    if (caracteres(t) < 3) return msg::DiscriminacaoAtivoCurta;
    return nullptr;
}

std::string RotuloTipoAtivo(std::string_view descricao) {
    // Exactly 35 characters or more are cut to the first 35, and "..." is added.
    if (caracteres(descricao) < 35) return std::string(descricao);
    return std::string(inicio(descricao, 35)) + "...";
}

bool ProcessoAdministrativoInvalido(std::string_view numero) {
    const std::string_view t = Apara(numero);
    if (NumeroProcessoInvalido(t)) return true;
    // An all-zero number is also invalid; the empty text is not caught by this clause.
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c == '0'; });
}

std::string NormalizaProcessoAdministrativo(std::string_view numero) {
    const std::string_view t = Apara(numero);
    // A 17-digit number starting "00" loses those two digits, leaving 15.
    if (t.size() == 17 && t.starts_with("00") && SoDigitos(t)) return std::string(t.substr(2));
    return std::string(t);
}

bool DebitoPosteriorDComp(std::string_view anoDeclaracao, int mes, std::string_view numero) {
    const std::string_view n = Apara(numero);
    // characters missing from a short number count as absent, as a substring would give them
    auto parte = [&n](std::size_t inicio) { return inicio < n.size() ? n.substr(inicio, 2) : std::string_view(); };
    // The debit is the year text followed by a two-digit month, so "2023" and month 7 give 202307.
    // It is compared with "20" followed by characters 14–15 and then 12–13 of the number.
    std::string debito(anoDeclaracao);
    debito += static_cast<char>('0' + mes / 10);
    debito += static_cast<char>('0' + mes % 10);
    std::string dcomp = "20";
    dcomp += parte(14);
    dcomp += parte(12);
    return std::atol(debito.c_str()) > std::atol(dcomp.c_str());
}

const char* CriticaDComp(std::string_view numero, std::string_view cnpjDeclaracao) {
    // CriticaNumeroProcesso is called with type "2". Code 0 passes, 1 and 4 get their own
    // messages, and every other code gives DCompDeOutraPessoa.
    switch (CriticaNumeroProcesso(numero, "2", cnpjDeclaracao).codigo) {
        case 0: return nullptr;
        case 1: return msg::DCompInvalida;
        case 4: return msg::DCompDigito18Invalido;
        default: return msg::DCompDeOutraPessoa;
    }
}

FormatoProcesso FormatoDoTipo(std::string_view tipo) {
    if (tipo == "1") return FormatoProcesso::Administrativo;
    if (tipo == "2") return FormatoProcesso::DComp;
    return FormatoProcesso::Livre;
}

FormatoProcesso FormatoDoMotivo(std::string_view motivo) {
    // Only motive "5" takes the administrative format; every other motive is free.
    return motivo == "5" ? FormatoProcesso::Administrativo : FormatoProcesso::Livre;
}

std::string FormataNumeroProcesso(std::string_view numero, FormatoProcesso formato) {
    const std::string_view d = Apara(numero);
    switch (formato) {
        case FormatoProcesso::Administrativo:
            // Administrative numbers must be all digits, 15 or 17 of them; 17 digits are grouped
            // 5, 6, 4 and 2. Anything else gives "".
            if (!SoDigitos(d)) return {};
            if (d.size() == 15) return pontua(d, {{5, '.'}, {6, '/'}, {2, '-'}, {2, 0}});
            if (d.size() == 17) return pontua(d, {{5, '.'}, {6, '/'}, {4, '-'}, {2, 0}});
            return {};
        case FormatoProcesso::DComp:
            // The groups 5+5+6+1+1+2+4 cover exactly the 24 digits.
            if (!SoDigitos(d) || d.size() != 24) return {};
            return pontua(d, {{5, '.'}, {5, '.'}, {6, '.'}, {1, '.'}, {1, '.'}, {2, '-'}, {4, 0}});
        case FormatoProcesso::Livre: break;
    }
    // The free format returns the input untrimmed.
    return std::string(numero);
}

int TamanhoMaximoNumero(FormatoProcesso formato) {
    switch (formato) {
        case FormatoProcesso::Administrativo: return 17;
        case FormatoProcesso::DComp: return 24;
        case FormatoProcesso::Livre: break;
    }
    return 15;
}

std::string AjustaNumeroAoFormato(std::string_view numero, FormatoProcesso formato) {
    const std::string_view t = Apara(numero);
    switch (formato) {
        case FormatoProcesso::Administrativo:
            // A number that does not fit its format becomes "".
            return SoDigitos(t) && (t.size() == 15 || t.size() == 17) ? std::string(t) : std::string();
        case FormatoProcesso::DComp: return SoDigitos(t) && t.size() == 24 ? std::string(t) : std::string();
        case FormatoProcesso::Livre: break;
    }
    // In the free format, more than 15 characters keep only the last 15: an 18-character text
    // drops its first 3 whole UTF-8 characters.
    const std::size_t n = caracteres(t);
    if (n <= 15) return std::string(t);
    // the last 15 characters
    std::size_t pular = n - 15, i = 0;
    while (pular > 0 && i < t.size()) {
        ++i;
        while (i < t.size() && (t[i] & 0xC0) == 0x80) ++i;
        --pular;
    }
    return std::string(t.substr(i));
}

// Any motive other than empty, "0" or "5" is judicial.
bool MotivoJudicial(std::string_view motivo) { return !motivo.empty() && motivo != "0" && motivo != "5"; }

EstadoMotivo AcertaMotivoSuspensao(std::string_view motivo, bool adicionando, bool navegando, bool depositoAtual) {
    EstadoMotivo e;
    // With no motive, the deposit is off and disabled. Motives "2" and "5" force it on and disable
    // it. Any other motive starts it off when adding and otherwise keeps its current value,
    // enabled unless navigating.
    if (motivo == "0" || motivo.empty()) {
        e.deposito = false;
        e.depositoHabilitado = false;
    } else if (motivo == "2" || motivo == "5") {
        e.deposito = true;
        e.depositoHabilitado = false;
    } else {
        e.deposito = adicionando ? false : depositoAtual;
        e.depositoHabilitado = !navegando;
    }
    e.numeroHabilitado = true;
    e.varaHabilitada = MotivoJudicial(motivo);
    return e;
}

}  // namespace velt
