[playlist]
Title2=Beta
File2=http://b/2
FILE1=mms://a/1
NumberOfEntries=9
[other]
File3=http://c/3
