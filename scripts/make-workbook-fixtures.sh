#!/usr/bin/env bash
# Makes the workbook fixtures of the data tests with a second producer:
# LibreOffice converts a flat spreadsheet written here to .xlsx and .xls.
# Test-only; the produced files are committed, so the tests do not need it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$here/tests/fixtures/workbooks"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

cell() { # type value shown [style]
    local style=""
    [ -n "${4:-}" ] && style=" table:style-name=\"$4\""
    case "$1" in
    s) echo "<table:table-cell office:value-type=\"string\"$style><text:p>$2</text:p></table:table-cell>" ;;
    f) echo "<table:table-cell office:value-type=\"float\" office:value=\"$2\"$style><text:p>$3</text:p></table:table-cell>" ;;
    p) echo "<table:table-cell office:value-type=\"percentage\" office:value=\"$2\"$style><text:p>$3</text:p></table:table-cell>" ;;
    d) echo "<table:table-cell office:value-type=\"date\" office:date-value=\"$2\"$style><text:p>$3</text:p></table:table-cell>" ;;
    t) echo "<table:table-cell office:value-type=\"time\" office:time-value=\"$2\"$style><text:p>$3</text:p></table:table-cell>" ;;
    b) echo "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"$2\"$style><text:p>$3</text:p></table:table-cell>" ;;
    e) echo "<table:table-cell table:number-columns-repeated=\"$2\"/>" ;;
    esac
}

{
cat <<'HEAD'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
 <number:number-style style:name="N2"><number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1"/></number:number-style>
 <number:number-style style:name="N4"><number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1" number:grouping="true"/></number:number-style>
 <number:percentage-style style:name="N10"><number:number number:decimal-places="2" number:min-decimal-places="2" number:min-integer-digits="1"/><number:text>%</number:text></number:percentage-style>
 <number:date-style style:name="N37"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
 <number:time-style style:name="N41"><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:time-style>
 <number:date-style style:name="N50"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/><number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text><number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:date-style>
 <style:style style:name="ce2" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="N2"/>
 <style:style style:name="ce4" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="N4"/>
 <style:style style:name="ce10" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="N10"/>
 <style:style style:name="ce37" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="N37"/>
 <style:style style:name="ce41" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="N41"/>
 <style:style style:name="ce50" style:family="table-cell" style:parent-style-name="Default" style:data-style-name="N50"/>
</office:automatic-styles>
<office:body><office:spreadsheet>
HEAD
echo '<table:table table:name="Products">'
echo "<table:table-row>$(for h in Code Name Price Qty Ratio Made Time Stamp Flag; do cell s $h; done)</table:table-row>"
echo "<table:table-row>$(cell f 6901234567892 6901234567892)$(cell s '苹果 Apple')$(cell f 3.5 3.50 ce2)$(cell f 12 12)$(cell p 0.125 12.50% ce10)$(cell d 2024-03-15 2024-03-15 ce37)$(cell t PT13H45M30S 13:45:30 ce41)$(cell d 2024-03-15T08:05:00 '2024-03-15 08:05:00' ce50)$(cell b true TRUE)</table:table-row>"
echo "<table:table-row>$(cell f 4006381333931 4006381333931)$(cell s '梨')$(cell f 1234.5 1,234.50 ce4)$(cell f -7 -7)$(cell p 1 100.00% ce10)$(cell d 1999-12-31 1999-12-31 ce37)$(cell t PT00H00M01S 00:00:01 ce41)$(cell d 2000-01-01T23:59:59 '2000-01-01 23:59:59' ce50)$(cell b false FALSE)</table:table-row>"
echo "<table:table-row>$(cell e 9)</table:table-row>"
echo "<table:table-row>$(cell s 00123)$(cell s 'Text, with comma')$(cell f 0.1 0.1)$(cell e 1)$(cell f 2.5 2.5)</table:table-row>"
echo '</table:table>'
echo '<table:table table:name="第二页">'
echo "<table:table-row>$(cell s '编号')$(cell s '名称')</table:table-row>"
echo "<table:table-row>$(cell f 1 1)$(cell s '螺丝 M3')</table:table-row>"
echo "<table:table-row>$(cell f 2 2)$(cell s '螺母')</table:table-row>"
echo '</table:table>'
echo '<table:table table:name="Offset">'
echo "<table:table-row table:number-rows-repeated=\"3\">$(cell e 1)</table:table-row>"
echo "<table:table-row>$(cell e 2)$(cell s Top)$(cell s Left)</table:table-row>"
echo "<table:table-row>$(cell e 2)$(cell f 42 42)$(cell e 1)$(cell s Far)</table:table-row>"
echo '</table:table>'
echo '</office:spreadsheet></office:body></office:document>'
} >"$work/three-sheets.fods"

# A private profile, so a desktop session's settings never leak in.
export HOME="$work"
for format in xlsx xls; do
    soffice --headless -env:UserInstallation="file://$work/profile" \
        --convert-to "$format" --outdir "$work" "$work/three-sheets.fods" >/dev/null 2>&1
    cp "$work/three-sheets.$format" "$out/libreoffice.$format"
done
ls -l "$out"
