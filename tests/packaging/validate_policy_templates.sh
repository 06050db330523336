#!/usr/bin/env bash
# The Group Policy templates: well-formed XML, one text policy per configuration field writing the
# field's name under Software\Policies\Corvane (the names AppConfig reads), and every string and
# presentation the ADMX refers to defined in the ADML. Skipped (exit 77) without xmllint.
set -u
admx=$1
adml=$2
config_source=$3
command -v xmllint >/dev/null || { echo "SKIP: xmllint not installed"; exit 77; }
xmllint --noout "$admx" "$adml" || exit 1

xpath() { xmllint --xpath "$2" "$1" 2>/dev/null; }
fail=0
# The fields as the configuration code lists them: {"name", &AppConfig::member}.
mapfile -t fields < <(grep -oE '\{"[A-Za-z]+", &AppConfig::' "$config_source" | sed -E 's/\{"([A-Za-z]+)".*/\1/')
[ ${#fields[@]} -gt 0 ] || { echo "no configuration fields found in $config_source"; exit 1; }
policies=$(xpath "$admx" 'count(//*[local-name()="policy"])')
if [ "$policies" != "${#fields[@]}" ]; then
  echo "the ADMX has $policies policies for ${#fields[@]} configuration fields"
  fail=1
fi
for field in "${fields[@]}"; do
  base="//*[local-name()=\"policy\"][@name=\"$field\"]"
  [ "$(xpath "$admx" "string($base/@key)")" = 'Software\Policies\Corvane' ] || { echo "$field: no policy writing under Software\\Policies\\Corvane"; fail=1; }
  [ "$(xpath "$admx" "string($base/@class)")" = Machine ] || { echo "$field: not a machine policy"; fail=1; }
  [ "$(xpath "$admx" "count($base/*[local-name()=\"elements\"]/*[local-name()=\"text\"][@valueName=\"$field\"])")" = 1 ] ||
    { echo "$field: no text element with valueName $field"; fail=1; }
  [ "$(xpath "$admx" "string($base/*[local-name()=\"parentCategory\"]/@ref)")" = Corvane ] || { echo "$field: not in the Corvane category"; fail=1; }
done
# Every $(string.X) / $(presentation.X) the ADMX uses exists in the ADML.
for ref in $(grep -oE '\$\((string|presentation)\.[A-Za-z_]+\)' "$admx" | sort -u); do
  kind=${ref#\$(}; kind=${kind%%.*}
  id=${ref#*.}; id=${id%)}
  [ "$(xpath "$adml" "count(//*[local-name()=\"$kind\"][@id=\"$id\"])")" = 1 ] || { echo "the ADML does not define $kind $id"; fail=1; }
done
# Every text box refers to its policy's text element.
for field in "${fields[@]}"; do
  [ "$(xpath "$adml" "count(//*[local-name()=\"presentation\"][@id=\"$field\"]/*[local-name()=\"textBox\"][@refId=\"${field}_Text\"])")" = 1 ] ||
    { echo "$field: the presentation has no text box for ${field}_Text"; fail=1; }
done
[ $fail = 0 ] || exit 1
echo "policy templates: ${#fields[@]} text policies, every reference defined"
