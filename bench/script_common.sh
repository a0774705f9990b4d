# Sourced by the bench scripts: what they share.
# ImageMagick's convert, the system's one first.
convert=/usr/bin/convert
[[ -x "$convert" ]] || convert=convert
# The median of the numbers on stdin, one a line.
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
